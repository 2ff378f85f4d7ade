#include "app/ShellStart.h"

#include "winsys/ComHandles.h"
#include "winsys/DelayLoad.h"

namespace {

constexpr DWORD kShellComModel = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE;

} // namespace

const char* VerbName(TShellVerb verb) {
    return verb == TShellVerb::RunAs ? "runas" : "open";
}

HINSTANCE ShellExecuteWithCom(HWND owner, const char* verb, const AnsiString& file,
                              const AnsiString& params, const AnsiString& directory,
                              int showCommand) {
    const winsys::TComScope com(kShellComModel);
    return delayed::ShellExecuteA(owner, verb, file.c_str(), params.c_str(), directory.c_str(),
                                  showCommand);
}

TShellStart ShellStart(TShellVerb verb, const AnsiString& file, const AnsiString& params,
                       const AnsiString& directory, int showCommand, bool wantProcess) {
    const winsys::TComScope com(kShellComModel);
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    if (wantProcess)
        info.fMask |= SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = VerbName(verb);
    info.lpFile = file.c_str();
    info.lpParameters = params.c_str();
    info.lpDirectory = directory.c_str();
    info.nShow = showCommand;
    TShellStart start;
    if (!delayed::ShellExecuteExA(&info)) {
        start.Outcome =
            GetLastError() == ERROR_CANCELLED ? TShellOutcome::Refused : TShellOutcome::Failed;
        return start;
    }
    start.Outcome = TShellOutcome::Started;
    start.Process.Reset(info.hProcess);
    return start;
}
