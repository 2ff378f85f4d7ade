#pragma once
// Every start through the shell goes through ShellStart: the program's
// documents and programs, the waited and the console starts, the elevated
// ones and the About window's home page. COM is made ready as the shell asks
// of its callers (some handlers are COM objects): apartment-threaded, OLE1
// DDE off, and only for the call, so a run that never asks the shell never
// loads it.
#include "app/ShellVerb.h"
#include "classlib/AnsiString.h"
#include "winsys/WinHandles.h"

#include <windows.h>

const char* VerbName(TShellVerb verb);

enum class TShellOutcome {
    Started, // the shell accepted the request
    Refused, // the user said no to the elevation prompt (ERROR_CANCELLED)
    Failed,  // anything else: nothing was started
};

struct TShellStart {
    TShellOutcome Outcome = TShellOutcome::Failed;
    // The process that the shell started, when it reports one and it was
    // asked for; null when the request went to a program that was already
    // running, or to no process at all.
    winsys::TKernelHandle Process;
};

// What one shell start is asked to do. Empty texts are passed as empty
// strings; an empty directory leaves the started program this process's
// current directory (which an elevated start does not inherit: the caller
// names it, see LaunchDirectory).
struct TShellRequest {
    // The window that the shell's own windows (the elevation prompt above
    // all) belong to, so they come to the front instead of flashing on the
    // taskbar.
    HWND Owner = nullptr;
    TShellVerb Verb = TShellVerb::Open;
    AnsiString File;
    AnsiString Params;
    AnsiString Directory;
    int ShowCommand = SW_SHOW;
    // Keep the started process's handle, to wait on it.
    bool WantProcess = false;
};

// The shell's extended execute: the shell shows no error box of its own, and
// it has finished with the request when the call returns (SEE_MASK_NOASYNC),
// so the caller may end right after.
TShellStart ShellStart(const TShellRequest& request);
