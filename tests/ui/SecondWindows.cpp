/*
 * Brings up windows by driving the menu or the main window's controls through a session, then
 * waits up to kStartTimeoutMs for a form with the expected title. A menu step that fails gives
 * null at once, without that wait.
 */
#include "SecondWindows.h"

#include "WindowQuery.h"

namespace ui {

HWND openAboutWindow(TovarunSession& session, MenuWay way) {
    HWND menu = openMainMenu(session, way);
    if (!menu || !chooseMenuItem(session, menu, "&About Tovarun", way))
        return nullptr;
    return waitForFormWindow(session.process().id(), "About Tovarun", kStartTimeoutMs);
}

HWND openShortcutKeyWindow(TovarunSession& session, MenuWay way) {
    HWND menu = openMainMenu(session, way);
    HWND submenu = menu ? openSubmenu(session, menu, "&Create Shortcut", way) : nullptr;
    if (!submenu || !chooseMenuItem(session, submenu, "Shortcut &Key...", way))
        return nullptr;
    return waitForFormWindow(session.process().id(), "Shortcut Key", kStartTimeoutMs);
}

HWND openWaitingWindow(TovarunSession& session) {
    session.setText(Control::Program, session.sleeperPath());
    // The wait option must be set before the click on OK, which starts the program.
    session.clickNow(Control::Wait);
    session.mouseClick(Control::Ok);
    return waitForFormWindow(session.process().id(), "Waiting", kStartTimeoutMs);
}

} // namespace ui
