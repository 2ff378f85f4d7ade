// The OK button: checking the fields and starting what they name.
#include "app/MainFormCPP.h"

#include "app/LaunchText.h"
#include "app/ProgramCheck.h"
#include "app/StatusCPP.h"
#include "classlib/Keyboard.h"
#include "winsys/ComHandles.h"
#include "winsys/WidePaths.h"
#include "winsys/WideText.h"
#include "winsys/WinHandles.h"

namespace {

// True when an entry of that name exists and is not a directory. The name is
// taken as typed: no search path, no default extension.
bool IsExistingFile(const AnsiString& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// True when the shell can turn the name into an item of its namespace: a
// "shell:" name of a folder or an app that this system has. Nothing is
// started. COM as the shell asks of its callers, for the call.
bool ShellParsesName(const AnsiString& name) {
    const winsys::TComScope com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    winsys::TPidl item;
    return SUCCEEDED(
        delayed::SHParseDisplayName(WideText(name).c_str(), nullptr, item.Out(), 0, nullptr));
}

// Ctrl and Shift held while OK is pressed, by Enter or by a click, ask for
// the program to be started elevated.
TShellVerb RequestedVerb() {
    constexpr TShiftState elevate = ssCtrl | ssShift;
    return (KeyboardShiftState() & elevate) == elevate ? TShellVerb::RunAs : TShellVerb::Open;
}

// The text with every %NAME% of a defined variable replaced by its value, as
// the system's own run box does; an undefined one stays as it is.
AnsiString ExpandVariables(const AnsiString& text) {
    if (text.find('%') == AnsiString::npos)
        return text;
    return ExpandEnvironmentText(text);
}

// A plain or waited start as the shell gets it: owned by the main window, in
// the working directory, or for an elevated start without one in the current
// directory.
TShellRequest LaunchRequest(HWND owner, TShellVerb verb, const AnsiString& fileName,
                            const AnsiString& params, const AnsiString& workingDir) {
    TShellRequest request;
    request.Owner = owner;
    request.Verb = verb;
    request.File = fileName;
    request.Params = params;
    request.Directory = LaunchDirectory(workingDir, verb, CurrentDirectoryPath());
    request.ShowCommand = SW_SHOW;
    return request;
}

} // namespace

bool IsExistingDirectory(const AnsiString& Path) {
    const DWORD attributes = GetFileAttributesA(Path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void TMainForm::Button1Click(TObject*) {
    // Read before any box can be shown, while the keys are as the user pressed OK.
    const TShellVerb verb = RequestedVerb();
    // The fields keep what the user typed, and so do the histories.
    const AnsiString fileName = ExpandVariables(cbProgram->GetText());
    const AnsiString params = cbParameters->GetText();
    const AnsiString workingDir = ExpandVariables(cbWorkingDir->GetText());
    if (!ValidateInput(fileName, workingDir))
        return;
    bool started = false;
    if (chWait->Checked())
        started = RunAndWait(fileName, params, workingDir, verb);
    else if (chConsoleApp->Checked())
        started = RunAsConsole(fileName, params, verb);
    else
        started = RunProgram(fileName, params, workingDir, verb);
    if (!started)
        return;
    AddToHistory(cbProgram);
    AddToHistory(cbParameters);
    AddToHistory(cbWorkingDir);
    RecordLaunch();
    Close();
}

bool TMainForm::ValidateInput(const AnsiString& FileName, const AnsiString& WorkingDir) {
    struct TFailure {
        const char* Text;
        const char* Caption;
        TComboBox* FocusAfter;
    };
    auto refuse = [this](const TFailure& failure) {
        MessageBoxA(Handle(), failure.Text, failure.Caption, MB_ICONINFORMATION);
        failure.FocusAfter->SetFocus();
        return false;
    };
    if (FileName.empty())
        return refuse(
            {"You must specify a program/file name.", "Required field missing.", cbProgram});
    if (!chVerify->Checked())
        return true;
    if (!IsFoundProgram(FileName, IsExistingFile, ShellParsesName))
        return refuse({"The specified program/file name could not be found.  Please check the "
                       "file name and try again.",
                       "Cannot find file.", cbProgram});
    if (!WorkingDir.empty() && !IsExistingDirectory(WorkingDir))
        return refuse({"The specified working directory does not exist.  Please check the "
                       "directory and try again.",
                       "Cannot find directory.", cbWorkingDir});
    return true;
}

bool TMainForm::RunProgram(const AnsiString& FileName, const AnsiString& Params,
                           const AnsiString& WorkingDir, TShellVerb Verb) {
    return Accepted(
        ShellStart(LaunchRequest(Handle(), Verb, FileName, Params, WorkingDir)).Outcome);
}

bool TMainForm::Accepted(TShellOutcome Outcome) {
    switch (Outcome) {
    case TShellOutcome::Started:
        return true;
    case TShellOutcome::Refused:
        return false; // the user said no: nothing to tell
    case TShellOutcome::Failed:
        break;
    }
    ShowLaunchError();
    return false;
}

void TMainForm::ShowLaunchError() {
    MessageBoxA(Handle(), "There was an error running the program.", "Error running program.",
                MB_ICONINFORMATION);
}

namespace {

// The main window stays disabled while the waiting window is up, and is
// enabled again however the wait ends.
class TDisabledDuringWait {
  public:
    explicit TDisabledDuringWait(TForm& form) : FForm(form) { FForm.SetEnabled(false); }
    TDisabledDuringWait(const TDisabledDuringWait&) = delete;
    TDisabledDuringWait& operator=(const TDisabledDuringWait&) = delete;
    ~TDisabledDuringWait() { FForm.SetEnabled(true); }

  private:
    TForm& FForm;
};

// The waiting window for one wait: `Status` names it until it is destroyed.
class TWaitingWindow {
  public:
    explicit TWaitingWindow(TComponent* owner) { Status = new TStatus(owner); }
    TWaitingWindow(const TWaitingWindow&) = delete;
    TWaitingWindow& operator=(const TWaitingWindow&) = delete;
    ~TWaitingWindow() {
        delete Status;
        Status = nullptr;
    }
};

} // namespace

bool TMainForm::RunAndWait(const AnsiString& FileName, const AnsiString& Params,
                           const AnsiString& WorkingDir, TShellVerb Verb) {
    // Only the shell can ask for elevation, and only the shell knows a
    // "shell:" name: CreateProcess would take it for a file.
    if (WaitsThroughShell(FileName, Verb))
        return WaitThroughShell(Verb, FileName, Params, WorkingDir);
    AnsiString commandLine = LaunchCommandLine(FileName, Params);
    // The pointer shows the busy feedback while the program starts; the show
    // command is not applied (no STARTF_USESHOWWINDOW), so the program shows
    // its first window in its own way.
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_FORCEONFEEDBACK;
    startup.wShowWindow = SW_SHOWDEFAULT;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        WorkingDir.empty() ? nullptr : WorkingDir.c_str(), &startup, &started)) {
        // A working directory that does not exist is wrong whatever the file
        // is; anything else may be a document, a web address or a name that
        // only the shell knows.
        if (GetLastError() == ERROR_DIRECTORY) {
            ShowLaunchError();
            return false;
        }
        return WaitThroughShell(TShellVerb::Open, FileName, Params, WorkingDir);
    }
    const winsys::TKernelHandle process(started.hProcess);
    const winsys::TKernelHandle thread(started.hThread);
    WaitForStarted(process.Get());
    return true;
}

bool TMainForm::WaitThroughShell(TShellVerb Verb, const AnsiString& FileName,
                                 const AnsiString& Params, const AnsiString& WorkingDir) {
    TShellRequest request = LaunchRequest(Handle(), Verb, FileName, Params, WorkingDir);
    request.WantProcess = true;
    const TShellStart start = ShellStart(request);
    if (start.Outcome != TShellOutcome::Started)
        return Accepted(start.Outcome);
    // No process when the request went to a program that was already
    // running: then it is a launch like any other, with nothing to wait for.
    if (start.Process)
        WaitForStarted(start.Process.Get());
    return true;
}

void TMainForm::WaitForStarted(HANDLE Process) {
    TDisabledDuringWait disabled(*this);
    TWaitingWindow waiting(this);
    Status->SetProcess(Process);
    Status->Show();
    Status->WaitForProcess();
}
