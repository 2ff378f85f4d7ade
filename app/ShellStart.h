#pragma once
// Starting through the shell, with COM ready as the shell asks of its callers
// (some handlers are COM objects): apartment-threaded, OLE1 DDE off. COM is
// initialised only for the call, so a run that never asks the shell never
// loads it.
#include "classlib/AnsiString.h"
#include "winsys/WinHandles.h"

#include <windows.h>

// The verb that a launch asks the shell for: "open", or "runas" to start the
// program elevated.
enum class TShellVerb { Open, RunAs };

const char* VerbName(TShellVerb verb);

// ShellExecuteA with COM initialised around it; its result as it is.
HINSTANCE ShellExecuteWithCom(HWND owner, const char* verb, const AnsiString& file,
                              const AnsiString& params, const AnsiString& directory,
                              int showCommand);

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

// The shell's extended execute: the shell shows no error box of its own, and
// it has finished with the request when the call returns, so the caller may
// end right after. Empty texts are passed as empty strings.
TShellStart ShellStart(TShellVerb verb, const AnsiString& file, const AnsiString& params,
                       const AnsiString& directory, int showCommand, bool wantProcess);
