// The program's entry: the start-up of a normal run.
#include "app/MainFormCPP.h"

#include "classlib/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Marks that an instance runs; instances never wait on it, so the result is
    // not checked. The handle is never closed: the mutex lives until the
    // process ends, after the forms are gone and the history is written.
    CreateMutexA(nullptr, FALSE, "MeldaneTovarun2003");
    try {
        Application->Initialize();
        Application->Title = "Tovarun";
        Application->CreateForm(MainForm);
        Application->Run();
        // OnDestroy handlers run here, while the application object, its title
        // and icon exist; a box they raise stays until the user answers it.
        Application->DestroyForms();
    } catch (const Exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}
