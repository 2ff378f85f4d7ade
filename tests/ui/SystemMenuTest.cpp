// Alt+Space opens the system menu of the windows that have one (the waiting
// window, the About window); the borderless main window has none and ignores it.
#include "CaseName.h"
#include "Input.h"
#include "Poll.h"
#include "PopupMenu.h"
#include "SecondWindows.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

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
    return openAboutWindow(session, MenuWay::Keyboard);
}

struct WindowCase {
    const char* name;
    HWND (*open)(TovarunSession&); // the window, or null when it did not come
};

class SystemMenu : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SystemMenu, AltSpaceOpensIt) {
    TovarunSession session;
    HWND window = GetParam().open(session);
    ASSERT_NE(window, nullptr) << "the window did not come";
    EXPECT_TRUE(altSpaceOpensAMenu(session, window));
    EXPECT_TRUE(IsWindowVisible(window)) << "the window closed";
}

INSTANTIATE_TEST_SUITE_P(Windows, SystemMenu,
                         ::testing::Values(WindowCase{"About", openAbout},
                                           WindowCase{"Waiting", openWaitingWindow}),
                         CaseName());

TEST(NoSystemMenu, AltSpaceDoesNothingOnTheBorderlessMainWindow) {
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
