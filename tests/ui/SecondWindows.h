// The program's other windows, brought up as a user does: the About and
// Shortcut Key windows from the menu, the waiting window by a wait-mode start.
#pragma once

#include "PopupMenu.h"
#include "TovarunSession.h"

#include <windows.h>

namespace ui {

// Opens the About window through the menu; null when it did not appear.
HWND openAboutWindow(TovarunSession& session, MenuWay way);
// Opens the Shortcut Key window through the menu's "&Create Shortcut"
// submenu; null when it did not appear.
HWND openShortcutKeyWindow(TovarunSession& session, MenuWay way);
// Starts the sleeper in wait mode (the session ends it with the program);
// the waiting window, or null when it did not appear.
HWND openWaitingWindow(TovarunSession& session);

} // namespace ui
