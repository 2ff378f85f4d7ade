// The program's entry: the two switches, then the start-up of a normal run.
#include "app/MainFormCPP.h"
#include "app/VerbRemoval.h"

#include "classlib/Application.h"
#include "classlib/Params.h"
#include "shell/Regtools.h"
#include "winsys/ComHandles.h"
#include "winsys/DllSearch.h"

namespace {

const char kTitle[] = "Tovarun";

// The first argument "/uninstall" or "/install" (exactly so, case and all)
// does its work without a mutex, a window or the history, and ends the
// program. Success is silent with exit code 0; an install that the registry
// refuses shows the standard error box, a removal that leaves the verb in
// place says so, and both end with 1, so that a script or an installer can
// tell.
bool RunSwitch(int& exitCode) {
    if (ParamCount() < 1)
        return false;
    const AnsiString first = ParamStr(1);
    if (first != "/uninstall" && first != "/install")
        return false;
    exitCode = 0;
    try {
        if (first == "/uninstall")
            exitCode = RemoveContextMenuOrTell(nullptr) ? 0 : 1;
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

// tvr.xml, the batch folder and the verb's command all stand beside the
// executable. A path that the system cannot give whole (far too long, or,
// without the UTF-8 code page, with characters outside the ANSI code page)
// would put them in the current folder instead: the program says so and ends
// with exit code 1, before any switch or window.
bool KnowsOwnPath() {
    if (!TApplication::ExeName().empty())
        return true;
    Application->Title = kTitle;
    Application->ShowException(Exception("The path of this program cannot be read whole.  Move "
                                         "the program to a folder with a shorter name"));
    return false;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // First of all, before anything loads a DLL: no DLL from the program's
    // folder or the current one.
    winsys::SearchSystemFolderOnly();
    // The window thread's apartment is the program's own for the whole run:
    // the screen readers' objects, the pickers and the shell calls never
    // depend on one that a component opened on its own; the scoped
    // initialisers on this thread then only nest. It closes when WinMain
    // returns, after the forms are gone.
    const winsys::TOleScope ole;
    // A drive without its disk (an empty card reader, a disconnected drive)
    // fails the call that touches it instead of asking for the disk: the
    // suggestions list typed folders, and the verify box checks paths.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    if (!KnowsOwnPath())
        return 1;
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
