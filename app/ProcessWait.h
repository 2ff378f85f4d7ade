#pragma once
// One wait of the waiting window's loop.
#include <windows.h>

enum class TProcessWait {
    Running, // messages came (or the time ran out): dispatch them and wait again
    Ended,   // the process ended, or it cannot be waited on: the wait is over
};

// Waits on the process until it ends or messages arrive for this thread.
TProcessWait WaitOnProcess(HANDLE process);
