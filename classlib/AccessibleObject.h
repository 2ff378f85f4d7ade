#pragma once
// The objects that screen readers read a form through (WM_GETOBJECT,
// OBJID_CLIENT): one for the form's window, with the controls that have no
// window as simple elements among its children, and one for each windowed
// control's window (and each window inside one, as a combo box's edit
// field). Each wraps the system's standard object for what it leaves alone.
#include <windows.h>

// The answer to WM_GETOBJECT for a window of a form: the program's own object
// for OBJID_CLIENT; 0 (the system's answer then) for any other object, or
// when the object cannot be made.
LRESULT AccessibleObjectResult(HWND window, WPARAM wParam, LPARAM lParam);

// Has a windowed control's window (or a window inside it) answer
// WM_GETOBJECT with the program's own object.
void ServeAccessibleObject(HWND window);
