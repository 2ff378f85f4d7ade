#include "app/ProcessWait.h"

TProcessWait WaitOnProcess(HANDLE process, DWORD timeoutMs) {
    // Wakes as soon as the process ends or a message arrives, so neither the
    // end nor a click waits for the time-out. MWMO_INPUTAVAILABLE also counts
    // messages that are already queued, so none lies unhandled for a round.
    const DWORD result =
        MsgWaitForMultipleObjectsEx(1, &process, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (result == WAIT_TIMEOUT || result == WAIT_OBJECT_0 + 1)
        return TProcessWait::Running;
    return TProcessWait::Ended;
}
