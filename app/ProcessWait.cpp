#include "app/ProcessWait.h"

TProcessWait WaitOnProcess(HANDLE process) {
    // Wakes as soon as the process ends or a message arrives, so neither the
    // end nor a click waits for a time-out, and nothing else can change what
    // the loop looks at: no time-out is needed, and the idle program uses no
    // processor time. MWMO_INPUTAVAILABLE also counts messages that are
    // already queued, so none lies unhandled.
    const DWORD result =
        MsgWaitForMultipleObjectsEx(1, &process, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (result == WAIT_OBJECT_0 + 1)
        return TProcessWait::Running;
    return TProcessWait::Ended;
}
