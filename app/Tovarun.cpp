// The program's entry: the start-up of a normal run.
#include "app/MainFormCPP.h"

#include "classlib/Application.h"
#include "classlib/WinHandles.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Marks that an instance runs; instances never wait on it, so the result is not checked.
    classlib::TKernelHandle instanceMutex(CreateMutexA(nullptr, FALSE, "MeldaneTovarun2003"));
    try {
        Application->Initialize();
        Application->Title = "Tovarun";
        Application->CreateForm(MainForm);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}
