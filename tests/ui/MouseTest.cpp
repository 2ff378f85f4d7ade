// The mouse on the main window: moving it by the title strip, and where the
// popup menu opens.
#include "Input.h"
#include "Poll.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

RECT windowRect(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    return bounds;
}

struct DragCase {
    const char* name;
    UINT button;
    POINT fromClient; // where the drag starts, in the window's client pixels
    bool moves;
};

TEST(Mouse, OnlyALeftDragOnTheTitleStripMovesTheWindow) {
    const POINT titleStrip{120, 9};
    const POINT emptyArea{160, 136}; // between the Menu and the OK buttons
    const DragCase cases[] = {
        {"left on the title strip", MK_LBUTTON, titleStrip, true},
        {"right on the title strip", MK_RBUTTON, titleStrip, false},
        {"middle on the title strip", MK_MBUTTON, titleStrip, false},
        {"left on the empty face", MK_LBUTTON, emptyArea, false},
    };
    const POINT delta{70, 45};
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        TovarunSession session;
        const RECT before = windowRect(session.form());
        bringToFront(session.form());
        POINT from = clientToScreen(session.form(), c.fromClient);
        dragWith(c.button, from, {from.x + delta.x, from.y + delta.y});

        if (c.moves) {
            EXPECT_TRUE(waitUntil([&] {
                RECT now = windowRect(session.form());
                return now.left == before.left + delta.x && now.top == before.top + delta.y;
            })) << "window at "
                << windowRect(session.form()).left << "," << windowRect(session.form()).top
                << ", started at " << before.left << "," << before.top;
        } else {
            ASSERT_TRUE(session.settleInput())
                << "clicks went unanswered after the drag: a move loop still running?";
            RECT now = windowRect(session.form());
            EXPECT_EQ(now.left, before.left);
            EXPECT_EQ(now.top, before.top);
            EXPECT_EQ(findTopLevel(session.process().id(), "#32768"), nullptr) << "a menu opened";
        }
        RECT now = windowRect(session.form());
        EXPECT_EQ(now.right - now.left, 410);
        EXPECT_EQ(now.bottom - now.top, 155);
    }
}

struct MenuCase {
    const char* name;
    bool moveWindow;
    POINT windowAt;     // where the window is put first (when moveWindow)
    POINT menuExpected; // top-left of the menu; x or y < 0 means "window + offset"
};

// The menu's top-left corner is the bottom-left corner of the Menu button,
// (8, 148) in the window, pulled back to 0 on an axis where it would be negative.
// On one screen the system also pulls a menu back onto it, so the off-screen
// rows show where the user sees the menu and that the other axis still follows
// the window; the program's own pull-back only shows where the screen goes on
// past 0 (a second monitor to the left or above).
TEST(Mouse, MenuOpensBelowTheMenuButtonClampedToTheScreen) {
    const MenuCase cases[] = {
        {"centred window", false, {0, 0}, {-1, -1}},
        {"window near the top-left", true, {20, 30}, {28, 178}},
        {"left edge off the screen", true, {-50, 300}, {0, 448}},
        {"top edge far off the screen", true, {300, -200}, {308, 0}},
        {"both off the screen", true, {-50, -200}, {0, 0}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        TovarunSession session;
        if (c.moveWindow) {
            SetWindowPos(session.form(), nullptr, c.windowAt.x, c.windowAt.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            ASSERT_TRUE(waitUntil([&] {
                RECT now = windowRect(session.form());
                return now.left == c.windowAt.x && now.top == c.windowAt.y;
            })) << "the window could not be moved there";
        }
        const RECT window = windowRect(session.form());
        POINT expected = c.menuExpected;
        if (expected.x < 0)
            expected = {window.left + 8, window.top + 124 + 24};

        session.clickLater(Control::Menu);
        HWND menu = waitForTopLevel(session.process().id(), "#32768", kStartTimeoutMs);
        ASSERT_NE(menu, nullptr) << "no popup menu appeared";
        RECT bounds = windowRect(menu);
        EXPECT_EQ(bounds.left, expected.x);
        EXPECT_EQ(bounds.top, expected.y);
    }
}

TEST(Mouse, RightClickOpensNoMenu) {
    TovarunSession session;
    bringToFront(session.form());
    // The face and the title strip (an edit field has its own system menu).
    for (POINT at : {POINT{160, 136}, POINT{200, 9}, POINT{30, 60}})
        clickAt(clientToScreen(session.form(), at), MK_RBUTTON);
    ASSERT_TRUE(session.settleInput()) << "clicks went unanswered after the right clicks";
    EXPECT_EQ(findTopLevel(session.process().id(), "#32768"), nullptr);
}

} // namespace
} // namespace ui
