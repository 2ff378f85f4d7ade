// Real key strokes: Enter on the focused or the default button, Escape, and
// the access keys.
#include "Input.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// Compared for full equality with the box's text, so a change of even one character in the
// program's wording fails each test that presses OK.
const char kRequiredText[] = "You must specify a program/file name.";

// OK with an empty file name answers with this box; its appearance shows that
// OK was pressed.
void expectRequiredFieldBox(TovarunSession& session) {
    HWND box = waitForMessageBox(session.process().id(), kStartTimeoutMs);
    // A fatal assertion leaves only this helper, not the test that called it. It keeps a null
    // handle away from the reads below.
    ASSERT_NE(box, nullptr) << "OK was not pressed: no message box";
    MessageBoxContent content = readMessageBox(box);
    EXPECT_EQ(content.text, kRequiredText);
    EXPECT_TRUE(pressMessageBoxButton(box));
}

void expectEndsWithExitCodeZero(TovarunSession& session) {
    // Starts nonzero so that an exit code that was never filled in cannot pass for 0.
    DWORD exitCode = 0xFFFF;
    ASSERT_TRUE(session.waitForExit(exitCode)) << "the program did not end";
    EXPECT_EQ(exitCode, 0u);
}

TEST(Keyboard, EnterRightAfterStartPressesCancel) {
    TovarunSession session;
    // No click comes first: the key goes to the control that has the focus at start, which is
    // Cancel.
    session.pressKey(VK_RETURN);
    // Cancel ends the program; OK would have stopped at the empty file name.
    expectEndsWithExitCodeZero(session);
}

TEST(Keyboard, EnterInTheProgramFieldPressesOk) {
    TovarunSession session;
    session.mouseClick(Control::Program);
    // A click reaches the program through its message queue, so the focus moves some time later.
    // Enter sent too early would still land on Cancel and end the program.
    ASSERT_TRUE(waitUntil([&] {
        return session.focusedControl() == session.control(Control::Program);
    })) << "focus on "
        << session.focusedControlName();
    session.pressKey(VK_RETURN);
    expectRequiredFieldBox(session);
    // The refused launch must leave the program running, unlike Cancel.
    EXPECT_FALSE(session.process().hasEnded());
}

TEST(Keyboard, EnterOnACheckBoxPressesOk) {
    TovarunSession session;
    session.mouseClick(Control::Wait); // focus to the box (and checks it)
    ASSERT_TRUE(
        waitUntil([&] { return session.focusedControl() == session.control(Control::Wait); }));
    session.pressKey(VK_RETURN);
    expectRequiredFieldBox(session);
}

TEST(Keyboard, EscapeDoesNotCloseTheWindow) {
    TovarunSession session;
    // Cancel comes first because it has the focus at start and needs no click. Both rounds share
    // one session, so the second also shows that the first Escape did no harm.
    for (Control focus : {Control::Cancel, Control::Program}) {
        SCOPED_TRACE(toString(focus));
        if (focus == Control::Program)
            session.mouseClick(Control::Program);
        session.pressKey(VK_ESCAPE);
        // Escape should change nothing, so there is no new state to poll for. Checks made before
        // the key was handled would pass without proving anything.
        ASSERT_TRUE(session.settleInput()) << "the window stopped answering after Escape";
        EXPECT_FALSE(session.process().hasEnded());
        EXPECT_TRUE(IsWindowVisible(session.form()));
    }
}

TEST(Keyboard, AltCPressesCancelNotTheConsoleBox) {
    TovarunSession session;
    // Both "&Cancel" and "Run as &Console Program" claim the letter C. The program's end shows
    // that Cancel got it.
    session.pressAltKey('C');
    expectEndsWithExitCodeZero(session);
}

TEST(Keyboard, AltCPressesCancelAlsoFromTheProgramField) {
    TovarunSession session;
    session.mouseClick(Control::Program);
    session.pressAltKey('C');
    expectEndsWithExitCodeZero(session);
}

struct CheckBoxKey {
    char letter;
    Control checkBox;
    bool focusInProgramField;
};

TEST(Keyboard, AltVAndAltWToggleTheirCheckBoxesWhereverTheFocusIs) {
    const CheckBoxKey cases[] = {{'V', Control::Verify, false},
                                 {'W', Control::Wait, false},
                                 {'V', Control::Verify, true},
                                 {'W', Control::Wait, true}};
    for (const CheckBoxKey& c : cases) {
        SCOPED_TRACE(std::string("Alt+") + c.letter +
                     (c.focusInProgramField ? " from cbProgram" : " from Cancel"));
        // A new session for each case, so the box starts unchecked: the first key press must check
        // it and the second must uncheck it.
        TovarunSession session;
        if (c.focusInProgramField)
            session.mouseClick(Control::Program);
        session.pressAltKey(c.letter);
        EXPECT_TRUE(waitUntil([&] { return session.isChecked(c.checkBox); }, 5000));
        session.pressAltKey(c.letter);
        EXPECT_TRUE(waitUntil([&] { return !session.isChecked(c.checkBox); }, 5000));
        // Console mode would uncheck and disable both boxes, so it must stay out of play here.
        EXPECT_FALSE(session.isChecked(Control::Console));
        EXPECT_FALSE(session.process().hasEnded());
    }
}

TEST(Keyboard, AltMOpensTheMenu) {
    TovarunSession session;
    session.pressAltKey('M');
    // "#32768" is the window class that Windows gives popup menus.
    EXPECT_NE(waitForTopLevel(session.process().id(), "#32768", kStartTimeoutMs), nullptr)
        << "no popup menu appeared";
}

TEST(Keyboard, AltOPressesOk) {
    TovarunSession session;
    session.pressAltKey('O');
    expectRequiredFieldBox(session);
}

} // namespace
} // namespace ui
