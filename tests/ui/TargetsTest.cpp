// The swap targets with the real mouse: dragging a target onto a combo box
// swaps the two texts; every other end of a drag changes nothing; the glyph is
// painted in the system's button colours.
#include "CaseName.h"
#include "Input.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <memory>

namespace ui {
namespace {

// The targets are painted by the form, not windows: they are found by position
// (client pixels: left 356, tops 24, 50 and 76, 18 x 18).
enum class Target { FileName, Params, WorkingDir };

// The enumerator's value is the index into the tops, so the enumerators must stay in order from
// top to bottom: WorkingDir is 2 and gives {356, 76}.
POINT targetCorner(Target target) {
    const int tops[] = {24, 50, 76};
    return POINT{356, tops[static_cast<int>(target)]};
}

// Adds half of the 18 pixel side in client coordinates, then converts to the screen ones that the
// mouse functions take: Params is {365, 59} in the client area. Worked out at each call from where
// the window stands then.
POINT targetCentre(const TovarunSession& session, Target target) {
    const POINT corner = targetCorner(target);
    return clientToScreen(session.form(), {corner.x + 9, corner.y + 9});
}

// Goes through WM_SETTEXT, so it needs neither the focus nor the window in front.
void setTexts(const TovarunSession& session, const std::string& program, const std::string& params,
              const std::string& workingDir) {
    session.setText(Control::Program, program);
    session.setText(Control::Parameters, params);
    session.setText(Control::WorkingDir, workingDir);
}

// The three texts as one value, so that a wait or a check covers the untouched field as well as
// the two swapped ones.
struct Texts {
    std::string program, params, workingDir;
    bool operator==(const Texts& other) const {
        return program == other.program && params == other.params && workingDir == other.workingDir;
    }
};

// Lets a failed check print the texts; it must stay in the namespace of Texts for the test library
// to find it.
std::ostream& operator<<(std::ostream& out, const Texts& texts) {
    return out << "{\"" << texts.program << "\", \"" << texts.params << "\", \"" << texts.workingDir
               << "\"}";
}

// Three separate messages to the program, not a snapshot: a read during a swap can show it half
// done. A caller that expects a change has to poll.
Texts textsOf(const TovarunSession& session) {
    return {session.text(Control::Program), session.text(Control::Parameters),
            session.text(Control::WorkingDir)};
}

// Drags a target to a point with the left button and waits until the texts
// are as expected; false when they did not become so.
bool dragAndExpect(const TovarunSession& session, Target target, POINT to, const Texts& expected) {
    // The drag is real mouse input and lands on whatever window lies on top at that point.
    bringToFront(session.form());
    dragWith(MK_LBUTTON, targetCentre(session, target), to);
    // `expected` must differ from the texts before the drag, otherwise the first read matches and
    // the drag proves nothing.
    return waitUntil([&] { return textsOf(session) == expected; });
}

TEST(Targets, ADropOnAnotherFieldSwapsTheTextsAndOnlyTheTexts) {
    auto folder = std::make_shared<TestFolder>();
    // Written before the program starts, so that the lists have entries a swap could disturb: two
    // programs, one parameter text, no working directory.
    folder->writeFile("tvr.xml", "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                 "<tvr><history><filename>p1\r\np2\r\n</filename>\n"
                                 "<params>a1\r\n</params>\n<workingdir></workingdir>\n"
                                 "</history>\n</tvr>\n");
    TovarunSession session(folder);
    // Taken before the first drag, as the reference for the lists at the end.
    const auto programItems = session.items(Control::Program);
    const auto paramItems = session.items(Control::Parameters);
    setTexts(session, "prog", "par", "");
    const POINT parameters = centreOf(session.control(Control::Parameters));

    EXPECT_TRUE(dragAndExpect(session, Target::FileName, parameters, {"par", "prog", ""}))
        << textsOf(session);
    // The same drag again returns to "prog", "par", "", which is the state the third drag starts
    // from.
    EXPECT_TRUE(dragAndExpect(session, Target::FileName, parameters, {"prog", "par", ""}))
        << "the second drag did not swap back: " << textsOf(session);
    // An empty text moves too: the other field is left empty.
    EXPECT_TRUE(dragAndExpect(session, Target::WorkingDir,
                              centreOf(session.control(Control::Program)), {"", "par", "prog"}))
        << textsOf(session);

    // A swap may touch only the edit texts: the lists must hold the same entries in the same order
    // as before.
    EXPECT_EQ(session.items(Control::Program), programItems);
    EXPECT_EQ(session.items(Control::Parameters), paramItems);
    EXPECT_EQ(session.items(Control::WorkingDir), std::vector<std::string>{});
    EXPECT_FALSE(session.process().hasEnded());
}

struct NoSwapCase {
    const char* name;
    // A function and not a fixed point, because the place depends on where the window of the
    // running session stands.
    POINT (*dropAt)(const TovarunSession&); // screen point
    bool escapeBeforeRelease;
};

POINT onItsOwnField(const TovarunSession& s) {
    return centreOf(s.control(Control::Program));
}
// A negative client x lies to the left of the client area.
POINT outsideTheWindow(const TovarunSession& s) {
    return clientToScreen(s.form(), {-60, 40});
}
POINT onAButton(const TovarunSession& s) {
    return centreOf(s.control(Control::Ok));
}
POINT onALabel(const TovarunSession& s) {
    return clientToScreen(s.form(), {30, 60}); // "Parameters"
}
// The form paints this target itself, so the drop lands on the form and not on a control.
POINT onAnotherTarget(const TovarunSession& s) {
    return targetCentre(s, Target::Params);
}
// Press and release at the same point make the drag a plain click.
POINT whereItStarted(const TovarunSession& s) {
    return targetCentre(s, Target::FileName);
}
// A field that takes drops, so in the Escape case only the key can be the reason that nothing is
// swapped.
POINT onAnotherField(const TovarunSession& s) {
    return centreOf(s.control(Control::Parameters));
}

class NoSwap : public ::testing::TestWithParam<NoSwapCase> {};

TEST_P(NoSwap, ChangesNothing) {
    const NoSwapCase& c = GetParam();
    TovarunSession session;
    setTexts(session, "prog", "par", "dir");
    const Texts before = textsOf(session);
    bringToFront(session.form());
    const POINT from = targetCentre(session, Target::FileName);
    const POINT to = c.dropAt(session);
    // Done step by step, because the key has to come after the moves and before the button is
    // released.
    if (c.escapeBeforeRelease) {
        pressMouseButton(MK_LBUTTON, from);
        moveMouseTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
        moveMouseTo(to);
        pressKey(VK_ESCAPE);
        // One more move after Escape, still over the field: a drag that had survived the key would
        // go on here and swap at the release.
        moveMouseTo({to.x + 1, to.y});
        releaseMouseButton(MK_LBUTTON, {to.x + 1, to.y});
    } else {
        dragWith(MK_LBUTTON, from, to);
    }
    // No change cannot be waited for. The clicks of this barrier queue behind the drag, so once
    // they have taken effect a swap would have happened too.
    ASSERT_TRUE(session.settleInput()) << "the window stopped answering after the drag";
    EXPECT_EQ(textsOf(session), before);
    EXPECT_FALSE(session.process().hasEnded());
    // "#32770" is the system's class for dialogs, message boxes included.
    EXPECT_EQ(findTopLevel(session.process().id(), "#32770"), nullptr) << "a box opened";
}

INSTANTIATE_TEST_SUITE_P(Drops, NoSwap,
                         ::testing::Values(NoSwapCase{"OnItsOwnField", onItsOwnField, false},
                                           NoSwapCase{"OutsideTheWindow", outsideTheWindow, false},
                                           NoSwapCase{"OnAButton", onAButton, false},
                                           NoSwapCase{"OnALabel", onALabel, false},
                                           NoSwapCase{"OnAnotherTarget", onAnotherTarget, false},
                                           NoSwapCase{"PlainClick", whereItStarted, false},
                                           NoSwapCase{"EscapeDuringTheDrag", onAnotherField, true}),
                         CaseName());

// Asks for the cursor on the screen, whichever process set it; GetCursor would not give that of
// another program. The size must be filled in before the call, or it fails.
HCURSOR currentCursor() {
    CURSORINFO info{};
    info.cbSize = sizeof info;
    return GetCursorInfo(&info) ? info.hCursor : nullptr;
}

// The cursor changes when the program has handled the move; waits for a
// change from `previous` and returns the new cursor (or `previous`).
HCURSOR cursorChangedFrom(HCURSOR previous) {
    HCURSOR now = previous;
    // Each poll stores what it read, so after a timeout `now` still holds the last cursor seen.
    waitUntil([&] { return (now = currentCursor()) != previous; }, 5000);
    return now;
}

// The cursors are compared only with each other: the one over the target itself stands for "no
// drop", the one over the field must differ from it, and the label must bring the first one back.
TEST(Targets, TheCursorShowsWhetherTheControlUnderTheMouseTakesTheDrop) {
    TovarunSession session;
    bringToFront(session.form());
    const POINT target = targetCentre(session, Target::FileName);
    const POINT field = centreOf(session.control(Control::Parameters));
    const POINT label = clientToScreen(session.form(), {30, 60});
    moveMouseTo(target);
    const HCURSOR arrow = currentCursor();

    pressMouseButton(MK_LBUTTON, target);
    const HCURSOR onItself = cursorChangedFrom(arrow);
    EXPECT_NE(onItself, arrow) << "no drag cursor on the press";
    moveMouseTo(field);
    const HCURSOR onAField = cursorChangedFrom(onItself);
    EXPECT_NE(onAField, onItself) << "the field takes the drop, the target itself does not";
    moveMouseTo(label);
    EXPECT_EQ(cursorChangedFrom(onAField), onItself) << "a label refuses the drop";
    // Cancels the drag before the release, so that the button comes up with no drag under way.
    pressKey(VK_ESCAPE);
    releaseMouseButton(MK_LBUTTON, label);
    // The barrier clicks a check box and so takes the mouse off the label; the move back to the
    // target follows it.
    ASSERT_TRUE(session.settleInput());
    moveMouseTo(target);
    const HCURSOR afterwards = currentCursor();
    EXPECT_NE(afterwards, onAField) << "the drag cursor stayed";
    EXPECT_NE(afterwards, onItself) << "the no-drop cursor stayed";
}

TEST(Targets, InConsoleModeTheDisabledFieldTakesNoDropButItsTargetStillSwaps) {
    TovarunSession session;
    setTexts(session, "prog", "par", "dir");
    session.clickNow(Control::Console);
    // The drag must not start before the program has disabled the field, or it would test an
    // ordinary drop.
    ASSERT_TRUE(waitUntil([&] { return !session.isEnabled(Control::WorkingDir); }));

    bringToFront(session.form());
    dragWith(MK_LBUTTON, targetCentre(session, Target::FileName),
             centreOf(session.control(Control::WorkingDir)));
    // Clicks the console box twice, so the mode is left as it was and the field is disabled again
    // for the next drag.
    ASSERT_TRUE(session.settleInput(Control::Console));
    EXPECT_EQ(textsOf(session), (Texts{"prog", "par", "dir"}));

    EXPECT_TRUE(dragAndExpect(session, Target::WorkingDir,
                              centreOf(session.control(Control::Program)), {"dir", "par", "prog"}))
        << textsOf(session);
    // The swap wrote into the disabled field without enabling it.
    EXPECT_FALSE(session.isEnabled(Control::WorkingDir));
}

// The glyph as the program must show it: X in the button-shadow colour, the
// dots in the button face.
const char* const kReticle[18] = {
    "........X.........", "........XX........", ".......XXXXX......", ".....X...X..X.....",
    "........X.........", "...X.....X....X...", "..X.....X.........", "..X......X.....X..",
    "XXXX.X.XXXX.X.XXXX", ".XX....XXXX....XX.", "..X.....X......X..", ".........X.....X..",
    "..X.....X.........", "....X....X....X...", ".....X..X...X.....", ".......XXXX.......",
    "........XX........", ".........X........",
};

// The first pixel of a target that differs from the reticle, or "" when none does.
std::string firstWrongPixel(const TovarunSession& session, Target target) {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const POINT corner = clientToScreen(session.form(), targetCorner(target));
    // The device context of the whole screen: it takes screen coordinates and shows what is really
    // visible, including anything that covers the glyph.
    HDC screen = GetDC(nullptr);
    std::string wrong;
    // Both loops stop once `wrong` is filled, which makes it the first difference, row by row. If
    // only the X in the top row were missing, the result would be "8,0".
    for (int y = 0; y < 18 && wrong.empty(); ++y)
        for (int x = 0; x < 18 && wrong.empty(); ++x) {
            const COLORREF expected = kReticle[y][x] == 'X' ? shadow : face;
            if (GetPixel(screen, corner.x + x, corner.y + y) != expected)
                wrong = std::to_string(x) + "," + std::to_string(y);
        }
    ReleaseDC(nullptr, screen);
    return wrong;
}

TEST(Targets, GlyphIsTheReticleInTheButtonColours) {
    // With equal colours a blank square would pass as the glyph.
    ASSERT_NE(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE));
    TovarunSession session;
    moveMouseTo({5, 5}); // no hint over the targets
    bringToFront(session.form());
    for (Target target : {Target::FileName, Target::Params, Target::WorkingDir}) {
        SCOPED_TRACE(static_cast<int>(target));
        // The window may still be painting.
        waitUntil([&] { return firstWrongPixel(session, target).empty(); }, 5000);
        // Compares once more instead of using the result of the wait, so that a failure names the
        // pixel.
        EXPECT_EQ(firstWrongPixel(session, target), "") << "the first pixel that differs";
    }
}

} // namespace
} // namespace ui
