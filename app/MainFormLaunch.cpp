// The OK button: checking the fields and starting what they name.
#include "app/MainFormCPP.h"

#include "app/LaunchText.h"
#include "app/StatusCPP.h"
#include "classlib/DelayLoad.h"
#include "classlib/WinHandles.h"

namespace {

// True when an entry of that name exists and is not a directory. The name is
// taken as typed: no search path, no default extension.
bool IsExistingFile(const AnsiString& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

bool IsExistingDirectory(const AnsiString& Path) {
    const DWORD attributes = GetFileAttributesA(Path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void TMainForm::Button1Click(TObject*) {
    const AnsiString fileName = cbProgram->GetText();
    const AnsiString params = cbParameters->GetText();
    const AnsiString workingDir = cbWorkingDir->GetText();
    if (!ValidateInput(fileName, workingDir))
        return;
    bool started = false;
    if (chWait->Checked())
        started = RunAndWait(fileName, params, workingDir);
    else if (chConsoleApp->Checked())
        started = RunAsConsole(fileName, params);
    else
        started = RunProgram(fileName, params, workingDir);
    if (!started)
        return;
    AddToHistory(cbProgram);
    AddToHistory(cbParameters);
    AddToHistory(cbWorkingDir);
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
    if (!IsExistingFile(FileName))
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
                           const AnsiString& WorkingDir) {
    const HINSTANCE result = delayed::ShellExecuteA(nullptr, "open", FileName.c_str(),
                                                    Params.c_str(), WorkingDir.c_str(), SW_SHOW);
    // The shell reports success by a value above 32.
    if (reinterpret_cast<std::uintptr_t>(result) > 32)
        return true;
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
                           const AnsiString& WorkingDir) {
    // The file name is not quoted: the system splits the line by its own rules.
    AnsiString commandLine = CommandText(FileName, Params);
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
        ShowLaunchError();
        return false;
    }
    const classlib::TKernelHandle process(started.hProcess);
    const classlib::TKernelHandle thread(started.hThread);
    {
        TDisabledDuringWait disabled(*this);
        TWaitingWindow waiting(this);
        Status->SetProcess(process.Get());
        Status->Show();
        Status->WaitForProcess();
    }
    return true;
}
