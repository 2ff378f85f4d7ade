// The program's entry: the two switches, then the start-up of a normal run.
#include "app/MainFormCPP.h"

#include "classlib/Application.h"
#include "classlib/Params.h"
#include "shell/Regtools.h"

namespace {

const char kTitle[] = "Tovarun";

// The first argument "/uninstall" or "/install" (exactly so, case and all)
// does its work without a mutex, a window or the history, and ends the
// program. Success is silent with exit code 0; an install that the registry
// refuses shows the standard error box and ends with 1, so that a script or
// an installer can tell.
bool RunSwitch(int& exitCode) {
    if (ParamCount() < 1)
        return false;
    const AnsiString first = ParamStr(1);
    if (first != "/uninstall" && first != "/install")
        return false;
    exitCode = 0;
    try {
        if (first == "/uninstall")
            UninstallContextMenu();
        else
            InstallContextMenu();
    } catch (const Exception& error) {
        Application->Title = kTitle;
        Application->ShowException(error);
        exitCode = 1;
    } catch (...) {
        Application->Title = kTitle;
        Application->ShowException(Exception(""));
        exitCode = 1;
    }
    return true;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int switchExitCode = 0;
    if (RunSwitch(switchExitCode))
        return switchExitCode;
    // Marks that an instance runs; instances never wait on it, so the result is
    // not checked. The handle is never closed: the mutex lives until the
    // process ends, after the forms are gone and the history is written.
    CreateMutexA(nullptr, FALSE, "MeldaneTovarun2003");
    try {
        Application->Initialize();
        Application->Title = kTitle;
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
