// Finding and reading the windows of another process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

// Visible top-level windows owned by process `pid`.
std::vector<HWND> visibleTopLevelWindows(DWORD pid);
// All of its top-level windows, hidden ones too.
std::vector<HWND> topLevelWindows(DWORD pid);

// The first visible top-level window of `pid` with class `className`, or null.
HWND findTopLevel(DWORD pid, const std::string& className);
// Waits up to `timeoutMs` for such a window; null when none came.
HWND waitForTopLevel(DWORD pid, const std::string& className, DWORD timeoutMs);

// The visible top-level window of `pid` with the text `caption` that is neither
// a dialog box, a menu nor a tooltip: the program's own form. Null when none.
HWND findFormWindow(DWORD pid, const std::string& caption);
HWND waitForFormWindow(DWORD pid, const std::string& caption, DWORD timeoutMs);

std::string windowText(HWND window);
std::string windowClass(HWND window);

// Direct children of `parent`, in Z order.
std::vector<HWND> childWindows(HWND parent);
// The direct child of `parent` with class `className` (case-insensitive) and
// text `caption`; null when none.
HWND findChild(HWND parent, const std::string& className, const std::string& caption);
// Bounds of `window` in the client coordinates of its parent.
RECT boundsInParent(HWND window);

// The state of a check box (BM_GETCHECK == BST_CHECKED).
bool isChecked(HWND checkBox);

// Brings `form` to the front (SetForegroundWindow) and waits until it is the
// foreground window. With no window manager, Wine can go on reporting a closed
// message box as the active window to other processes; bringing the form to
// the front syncs that with the program's own focus.
bool bringToFront(HWND form, DWORD timeoutMs = 5000);

// The window with the keyboard focus in the GUI thread of `form` (after
// bringing it to the front), or null.
HWND focusedWindow(HWND form);
// The direct child of `form` that has the focus or contains the focused
// window (a combo box for its edit field), or null.
HWND focusedControl(HWND form);

} // namespace ui
