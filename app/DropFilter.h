#pragma once
// Drops from Explorer into a copy of the program that runs elevated.
#include <windows.h>

// The system's ChangeWindowMessageFilterEx, or a test's recorder.
using TMessageFilterCall = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);

// Lets the messages that carry a drop reach `window` from a program of a lower
// integrity level: Explorer, when this program runs elevated. The system
// otherwise drops them before the window sees them, and the drop does nothing
// without a sign. True when the system let every one through.
bool LetDropsThrough(HWND window, TMessageFilterCall allow = ChangeWindowMessageFilterEx);
