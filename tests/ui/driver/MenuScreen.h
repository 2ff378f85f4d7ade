// Popup menus of another process, read from the screen. The program draws its
// menu items itself and the system keeps a menu's items from other processes,
// so captions, images and marks are found among the menu window's pixels.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

// The visible popup menu windows ("#32768") of process `pid`.
std::vector<HWND> popupMenus(DWORD pid);
// Waits for a popup menu window of `pid` that is not among `known` (a menu, or
// a submenu beside the open ones); null when none came in time.
HWND waitForNewMenu(DWORD pid, const std::vector<HWND>& known, DWORD timeoutMs);

// Where `caption` is drawn in the menu window `menu` (in the menu font, in
// either the normal or the selected colours, with its access-key mark shown or
// hidden): its bounds in screen coordinates, and whether it is drawn as the
// selected item. False when it is not there.
bool findMenuCaption(HWND menu, const std::string& caption, RECT& bounds, bool* selected = nullptr);
// The same, waiting up to `timeoutMs` for a menu that has just opened to be drawn.
bool waitForMenuCaption(HWND menu, const std::string& caption, RECT& bounds,
                        DWORD timeoutMs = 5000);

} // namespace ui
