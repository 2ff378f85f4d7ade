// Alt+Space opens the system menu of the windows that have one (the waiting
// window, the About window); the borderless main window has none and ignores it.
#include "Input.h"
#include "Poll.h"
#include "PopupMenu.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <functional>

namespace ui {
namespace {

// The window class of the system's menus.
constexpr char kMenuClass[] = "#32768";

// Presses Alt+Space on `window`; true when a menu came on the screen.
bool altSpaceOpensAMenu(TovarunSession& session, HWND window) {
    bringToFront(window);
    ui::pressAltKey(' ');
    const bool opened =
        waitForTopLevel(session.process().id(), kMenuClass, kStartTimeoutMs) != nullptr;
    if (opened)
        closeMenus(session);
    return opened;
}

HWND openAbout(TovarunSession& session) {
    HWND menu = openMainMenu(session, MenuWay::Keyboard);
    if (!menu || !chooseMenuItem(session, menu, "&About Tovarun", MenuWay::Keyboard))
        return nullptr;
    return waitForFormWindow(session.process().id(), "About Tovarun", kStartTimeoutMs);
}

// Starts the sleeper in wait mode; the waiting window, or null.
HWND openWaitingWindow(TovarunSession& session) {
    session.setText(Control::Program, session.sleeperPath());
    session.clickNow(Control::Wait);
    session.mouseClick(Control::Ok);
    return waitForFormWindow(session.process().id(), "Waiting", kStartTimeoutMs);
}

TEST(SystemMenu, AltSpaceOpensTheAboutWindowsSystemMenu) {
    TovarunSession session;
    HWND about = openAbout(session);
    ASSERT_NE(about, nullptr) << "no About window";
    EXPECT_TRUE(altSpaceOpensAMenu(session, about));
    EXPECT_TRUE(IsWindowVisible(about)) << "the About window closed";
}

TEST(SystemMenu, AltSpaceOpensTheWaitingWindowsSystemMenu) {
    TovarunSession session;
    HWND waiting = openWaitingWindow(session);
    ASSERT_NE(waiting, nullptr) << "no waiting window";
    EXPECT_TRUE(altSpaceOpensAMenu(session, waiting));
    EXPECT_TRUE(IsWindowVisible(waiting)) << "the waiting window closed";
}

TEST(SystemMenu, AltSpaceDoesNothingOnTheBorderlessMainWindow) {
    TovarunSession session;
    session.mouseClick(Control::Program);
    bringToFront(session.form());
    ui::pressAltKey(' ');
    // The clicks of the barrier come after the key: once they are handled, so is the key.
    ASSERT_TRUE(session.settleInput());
    EXPECT_EQ(findTopLevel(session.process().id(), kMenuClass), nullptr);
    EXPECT_TRUE(IsWindowVisible(session.form()));
    EXPECT_EQ(session.text(Control::Program), "") << "the key reached the field";
}

} // namespace
} // namespace ui
