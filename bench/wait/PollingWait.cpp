// The plain polling wait: 10 ms on the process alone, so messages that arrive
// meanwhile wait for the time-out, and the loop wakes 100 times a second.
#include "app/ProcessWait.h"

TProcessWait WaitOnProcess(HANDLE process) {
    return WaitForSingleObject(process, 10) == WAIT_TIMEOUT ? TProcessWait::Running
                                                            : TProcessWait::Ended;
}
