/*
 * Passes one request to the shell's extended execute call and turns the reply into an outcome,
 * with a process handle if one was wanted. COM is held by a scope object, so each return path
 * releases it after the call.
 */
#include "app/ShellStart.h"

#include "winsys/ComHandles.h"
#include "winsys/DelayLoad.h"

namespace {

constexpr DWORD kShellComModel = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE;

} // namespace

const char* VerbName(TShellVerb verb) {
    return verb == TShellVerb::RunAs ? "runas" : "open";
}

TShellStart ShellStart(const TShellRequest& request) {
    const winsys::TComScope com(kShellComModel);
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    if (request.WantProcess)
        info.fMask |= SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = request.Owner;
    info.lpVerb = VerbName(request.Verb);
    // These pointers lead into the request's own strings, so `request` must stay alive and
    // unchanged until the call returns.
    info.lpFile = request.File.c_str();
    info.lpParameters = request.Params.c_str();
    info.lpDirectory = request.Directory.c_str();
    info.nShow = request.ShowCommand;
    TShellStart start;
    if (!delayed::ShellExecuteExA(&info)) {
        start.Outcome =
            GetLastError() == ERROR_CANCELLED ? TShellOutcome::Refused : TShellOutcome::Failed;
        return start;
    }
    start.Outcome = TShellOutcome::Started;
    // Stays null unless the mask asked for the handle; otherwise the result now owns it.
    start.Process.Reset(info.hProcess);
    return start;
}
