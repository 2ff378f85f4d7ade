#pragma once
// One wait of the waiting window's loop.
#include <windows.h>

enum class TProcessWait {
    Running, // the time ran out or messages came: dispatch them and wait again
    Ended,   // the process ended, or it cannot be waited on: the wait is over
};

// Waits at most `timeoutMs` on the process.
TProcessWait WaitOnProcess(HANDLE process, DWORD timeoutMs);
