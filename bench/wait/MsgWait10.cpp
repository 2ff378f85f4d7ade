// The process and the message queue together, but still bounded by 10 ms:
// reacts at once to both, yet wakes 100 times a second like the polling wait.
#include "app/ProcessWait.h"

TProcessWait WaitOnProcess(HANDLE process) {
    const DWORD result =
        MsgWaitForMultipleObjectsEx(1, &process, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    return result == WAIT_TIMEOUT || result == WAIT_OBJECT_0 + 1 ? TProcessWait::Running
                                                                 : TProcessWait::Ended;
}
