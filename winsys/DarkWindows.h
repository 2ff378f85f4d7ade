#pragma once
// The system's part of dark mode: a dark title bar (DWM) and the visual
// styles' dark themes of the common controls. Where the system has neither
// (before Windows 10, or under Wine) the calls change nothing.
#include <windows.h>

namespace winsys {

// Asks DWM to draw the window's title bar and frame dark, or as the system
// draws them. False where the system has no dark title bars.
bool SetDarkTitleBar(HWND window, bool dark);

// Gives the control a theme of the visual styles by its two names (null
// and null: the system's own again; two empty texts: no visual styles).
void SetControlTheme(HWND control, const wchar_t* appName, const wchar_t* idList);

} // namespace winsys
