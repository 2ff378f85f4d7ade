// The main window as it first appears: size, place, controls, focus, and the
// console-mode interlock between the check boxes.
#include "CaseName.h"
#include "Poll.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// The outer and the client rectangle can have the same size only if the window has no border, so
// both are measured against 410 by 155.
TEST(MainWindow, IsABorderlessBoxOf410By155CentredOnTheScreen) {
    TovarunSession session;
    RECT window;
    GetWindowRect(session.form(), &window);
    RECT client;
    GetClientRect(session.form(), &client);

    EXPECT_EQ(window.right - window.left, 410);
    EXPECT_EQ(window.bottom - window.top, 155);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    EXPECT_EQ(client.right, 410) << "a border or frame takes room from the client area";
    EXPECT_EQ(client.bottom, 155);
    LONG style = GetWindowLongA(session.form(), GWL_STYLE);
    // WS_CAPTION is made of two bits, the border and the dialog frame, and this demands that both
    // are clear.
    EXPECT_EQ(style & WS_CAPTION, 0) << "the box has no system caption";
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    EXPECT_EQ(style & WS_SYSMENU, 0);

    // Centred: the same room on both sides, give or take the odd pixel.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 by 1080 this expects left 755 and top 462, the latter rounded down from
    // 462.5. The tolerance of 1 accepts a program that rounds the other way.
    EXPECT_NEAR(window.left, (screenWidth - 410) / 2, 1);
    EXPECT_NEAR(window.top, (screenHeight - 155) / 2, 1);
}

// The right and bottom edges are written as start plus size in the table, so the size of each
// control can be read there directly.
struct ControlLayout {
    Control control;
    RECT bounds; // left, top, right, bottom in client pixels
    const char* text;
};

TEST(MainWindow, WindowedControlsStandAtTheirPlacesWithTheirCaptions) {
    const ControlLayout layout[] = {
        {Control::Cancel, {332, 124, 332 + 70, 124 + 24}, "&Cancel"},
        {Control::Ok, {256, 124, 256 + 70, 124 + 24}, "&OK"},
        {Control::Menu, {8, 124, 8 + 70, 124 + 24}, "&Menu"},
        {Control::Program, {72, 24, 72 + 277, 24 + 21}, ""},
        {Control::Parameters, {72, 50, 72 + 277, 50 + 21}, ""},
        {Control::WorkingDir, {72, 76, 72 + 277, 76 + 21}, ""},
        {Control::Verify, {156, 102, 156 + 101, 102 + 15}, "&Verify file/paths"},
        {Control::Wait, {8, 102, 8 + 149, 102 + 15}, "&Wait for program to close"},
        {Control::Console, {260, 102, 260 + 141, 102 + 15}, "Run as &Console Program"},
    };
    TovarunSession session;
    for (const ControlLayout& expected : layout) {
        SCOPED_TRACE(toString(expected.control));
        HWND control = session.control(expected.control);
        RECT bounds = boundsInParent(control);
        EXPECT_EQ(bounds.left, expected.bounds.left);
        EXPECT_EQ(bounds.top, expected.bounds.top);
        // Sizes are compared apart from the corner, so a control that only moved fails on left or
        // top and not on its size. For Verify the width is 257 - 156 = 101.
        EXPECT_EQ(bounds.right - bounds.left, expected.bounds.right - expected.bounds.left);
        EXPECT_EQ(bounds.bottom - bounds.top, expected.bounds.bottom - expected.bounds.top);
        EXPECT_EQ(windowText(control), expected.text);
        EXPECT_TRUE(IsWindowVisible(control));
        EXPECT_TRUE(IsWindowEnabled(control));
    }
}

TEST(MainWindow, ControlsAreOfTheirKindAndStartEmptyAndUnchecked) {
    TovarunSession session;
    for (Control box : {Control::Program, Control::Parameters, Control::WorkingDir}) {
        SCOPED_TRACE(toString(box));
        LONG style = GetWindowLongA(session.control(box), GWL_STYLE);
        // The low two bits hold the combo box kind as a number from 1 to 3, not as flags. Testing
        // the bit of CBS_DROPDOWN (2) alone would also accept CBS_DROPDOWNLIST (3), which cannot
        // be edited.
        EXPECT_EQ(style & 3, CBS_DROPDOWN) << "an editable drop-down combo box";
        EXPECT_EQ(style & CBS_SORT, 0) << "items stay in the order they were added";
    }
    for (Control check : {Control::Verify, Control::Wait, Control::Console}) {
        SCOPED_TRACE(toString(check));
        // The button kind is a number in the low bits of the style, so it is masked out and
        // compared whole. Whether Windows or the program flips the check mark makes no difference
        // here.
        LONG type = GetWindowLongA(session.control(check), GWL_STYLE) & BS_TYPEMASK;
        EXPECT_TRUE(type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) << "style type " << type;
        EXPECT_FALSE(session.isChecked(check));
    }
    for (Control button : {Control::Cancel, Control::Ok, Control::Menu}) {
        SCOPED_TRACE(toString(button));
        LONG type = GetWindowLongA(session.control(button), GWL_STYLE) & BS_TYPEMASK;
        // A push button's style can switch between these two as it gains or loses the role of
        // default button, so both are accepted.
        EXPECT_TRUE(type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) << "style type " << type;
    }
}

TEST(MainWindow, FocusStartsOnCancelAndTabFollowsTheTabOrder) {
    TovarunSession session;
    EXPECT_EQ(session.focusedControlName(), toString(Control::Cancel));

    // The list starts with the stop after Cancel and ends on Cancel, so nine Tabs go once round
    // and prove that the order closes.
    const Control tabOrder[] = {Control::Ok,         Control::Menu,       Control::Program,
                                Control::Parameters, Control::WorkingDir, Control::Verify,
                                Control::Wait,       Control::Console,    Control::Cancel};
    for (Control next : tabOrder) {
        session.pressKey(VK_TAB);
        // Each stop is awaited before the next Tab. A wrong stop does not end the loop, so one
        // misplaced control can show up as several failures.
        EXPECT_TRUE(
            waitUntil([&] { return session.focusedControl() == session.control(next); }, 5000))
            << "after Tab expected " << toString(next) << ", focus on "
            << session.focusedControlName();
    }
}

// Each state serves twice: it is set up before console mode is entered and expected again after it
// is left.
struct InterlockCase {
    const char* name;
    bool waitBefore;
    bool verifyBefore;
};

class ConsoleInterlock : public ::testing::TestWithParam<InterlockCase> {};

// Console mode unchecks and disables wait and verify and disables the working
// directory (keeping its text); leaving it gives back what was there before.
TEST_P(ConsoleInterlock, ConsoleModeLocksWaitVerifyAndWorkingDirThenRestoresThem) {
    const InterlockCase& c = GetParam();
    TovarunSession session;
    // Set while the field is still enabled; the text must survive both the disabling and the
    // enabling.
    session.setText(Control::WorkingDir, "C:\\kept");
    if (c.waitBefore)
        session.clickNow(Control::Wait);
    if (c.verifyBefore)
        session.clickNow(Control::Verify);
    // The clicks toggle, so the starting states are confirmed first. Without this, a click that
    // did nothing would make the later comparison with the restored state misleading.
    ASSERT_EQ(session.isChecked(Control::Wait), c.waitBefore);
    ASSERT_EQ(session.isChecked(Control::Verify), c.verifyBefore);

    session.clickNow(Control::Console);
    ASSERT_TRUE(session.isChecked(Control::Console));
    EXPECT_FALSE(session.isChecked(Control::Wait));
    EXPECT_FALSE(session.isEnabled(Control::Wait));
    EXPECT_FALSE(session.isChecked(Control::Verify));
    EXPECT_FALSE(session.isEnabled(Control::Verify));
    EXPECT_FALSE(session.isEnabled(Control::WorkingDir));
    EXPECT_EQ(session.text(Control::WorkingDir), "C:\\kept");

    // The second click on the same box leaves console mode.
    session.clickNow(Control::Console);
    ASSERT_FALSE(session.isChecked(Control::Console));
    EXPECT_EQ(session.isChecked(Control::Wait), c.waitBefore);
    EXPECT_TRUE(session.isEnabled(Control::Wait));
    EXPECT_EQ(session.isChecked(Control::Verify), c.verifyBefore);
    EXPECT_TRUE(session.isEnabled(Control::Verify));
    EXPECT_TRUE(session.isEnabled(Control::WorkingDir));
    EXPECT_EQ(session.text(Control::WorkingDir), "C:\\kept");
}

// The mixed cases matter most: they catch a program that restores both boxes alike or swaps their
// saved states.
INSTANTIATE_TEST_SUITE_P(States, ConsoleInterlock,
                         ::testing::Values(InterlockCase{"BothChecked", true, true},
                                           InterlockCase{"BothUnchecked", false, false},
                                           InterlockCase{"OnlyWait", true, false},
                                           InterlockCase{"OnlyVerify", false, true}),
                         CaseName());

// Entering console mode twice must not lose the states saved the first time.
TEST(ConsoleInterlock, ASecondRoundRestoresTheStatesOfTheSecondEntry) {
    TovarunSession session;
    session.clickNow(Control::Wait);
    session.clickNow(Control::Console);
    session.clickNow(Control::Console);
    // The next click on Wait is a toggle, so it turns the box off only if the first round really
    // restored it to checked.
    ASSERT_TRUE(session.isChecked(Control::Wait));
    session.clickNow(Control::Wait);   // wait off
    session.clickNow(Control::Verify); // verify on
    // The states to save are now the reverse of the first round: wait off, verify on. A program
    // that kept its first copy would bring back wait on and verify off, and both checks below
    // would fail.
    session.clickNow(Control::Console);
    session.clickNow(Control::Console);
    EXPECT_FALSE(session.isChecked(Control::Wait));
    EXPECT_TRUE(session.isChecked(Control::Verify));
}

} // namespace
} // namespace ui
