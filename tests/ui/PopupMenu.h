// The main window's popup menu, opened and walked as a user does: with the
// mouse, or with the keyboard.
#pragma once

#include "TovarunSession.h"

#include <windows.h>

#include <string>

namespace ui {

enum class MenuWay { Mouse, Keyboard };
const char* toString(MenuWay way);

// Opens the menu (a click on the Menu button, or Alt+M); its window, or null.
HWND openMainMenu(TovarunSession& session, MenuWay way);
// Opens the submenu of the item `caption` of the open `menu`: by pointing at
// the caption, or by pressing Down until it is selected and then Right. The
// submenu's window, or null when none opened.
HWND openSubmenu(TovarunSession& session, HWND menu, const std::string& caption, MenuWay way);
// Chooses the item `caption` of the open `menu`: a click on the caption, or
// its access key. False when the caption is not in that menu.
bool chooseMenuItem(TovarunSession& session, HWND menu, const std::string& caption, MenuWay way);
// Closes every open menu of the session with Escape.
bool closeMenus(TovarunSession& session);

} // namespace ui
