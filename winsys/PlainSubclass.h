#pragma once
// A window's messages seen by the program before the window's own procedure.
//
// Not the common controls' subclassing: theirs looks its chain up in a window
// property at every message, a round trip to the server under Wine (about
// 50 microseconds, twice for each message), which made a list's fill and
// paint and every key in a field several milliseconds slower. Here the
// window keeps a small record of its own procedure and of the handler in
// GWLP_USERDATA, which the system's controls leave to the program. One such
// subclass per window; the record goes with the window.
#include <windows.h>

namespace winsys {

// Gets each message first; passes it on with CallOwnProcedure. `owner` is
// what was given to PlainSubclass. Must not let an exception out.
using TSubclassHandler = LRESULT (*)(void* owner, HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam);

// Puts `handler` before the window's own procedure. False when the window
// is already subclassed so, or holds something else in GWLP_USERDATA.
bool PlainSubclass(HWND window, TSubclassHandler handler, void* owner);

// The owner is going before its window: from now on every message goes
// straight to the window's own procedure.
void DetachPlainSubclass(HWND window);

// The window's own procedure's answer to a message (inside a handler).
LRESULT CallOwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace winsys
