// Hints as tooltips from the very first hover, and the speed buttons' glyphs
// with their background left out.
#include "Input.h"
#include "Poll.h"
#include "ScreenPixels.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <string>

namespace ui {
namespace {

const DWORD kMagenta = 0xFF00FF;  // the glyphs' background, as 0x00RRGGBB
const POINT kEmptyFace{160, 136}; // between the Menu and the OK buttons: no hint

const char kTargetHint[] = "Drag a target over a combo box to swap values";
const char kWaitHint[] = "Check this box to have the program wait for the started process to "
                         "close.  When you check this you can also manually terminate the "
                         "started process";
const char kPickerHint[] = "Choose a file for the parameters (Ctrl+O)";
const char kConsoleHint[] = "Runs the program from a batch file which allows you to see any "
                            "(console) output after the program has finished running";

// The text of the program's visible tooltip; empty when none shows.
std::string shownHint(DWORD pid) {
    for (HWND window : visibleTopLevelWindows(pid))
        if (lstrcmpiA(windowClass(window).c_str(), "tooltips_class32") == 0)
            return windowText(window);
    return "";
}

RECT screenRect(HWND form, const RECT& clientRect) {
    const POINT topLeft = clientToScreen(form, {clientRect.left, clientRect.top});
    const POINT bottomRight = clientToScreen(form, {clientRect.right, clientRect.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

struct HintCase {
    const char* name;
    POINT first; // client point of the first control the mouse rests on
    const char* firstHint;
    POINT second; // then of another kind of control
    const char* secondHint;
};

// The tooltip follows one plain move onto a control, however the window was
// started: the first hover of a session shows its hint as well as later ones.
TEST(HintsAndGlyphs, HintsShowFromTheFirstHover) {
    const HintCase cases[] = {
        {"a drag target first, then a check box", {365, 33}, kTargetHint, {60, 109}, kWaitHint},
        {"a check box first, then a drag target", {330, 109}, kConsoleHint, {365, 85}, kTargetHint},
        {"a picker button first, then a check box", {388, 61}, kPickerHint, {60, 109}, kWaitHint},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        TovarunSession session;
        ASSERT_TRUE(bringToFront(session.form()));
        const DWORD pid = session.process().id();
        moveMouseTo(clientToScreen(session.form(), kEmptyFace));
        EXPECT_EQ(shownHint(pid), "") << "a hint over the empty face";

        moveMouseTo(clientToScreen(session.form(), c.first));
        EXPECT_TRUE(waitUntil([&] { return shownHint(pid) == c.firstHint; }))
            << "shown: \"" << shownHint(pid) << "\"";
        moveMouseTo(clientToScreen(session.form(), c.second));
        EXPECT_TRUE(waitUntil([&] { return shownHint(pid) == c.secondHint; }))
            << "shown: \"" << shownHint(pid) << "\"";
    }
}

// How many pixels of `area` (screen coordinates) show `colour` (0x00RRGGBB).
int countShown(const RECT& area, DWORD colour) {
    Pixels shown(area.right - area.left, area.bottom - area.top);
    captureScreen(area, shown);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            count += shown.at(x, y) == colour;
    return count;
}

struct GlyphCase {
    const char* name;
    RECT bounds;    // the speed button, in client pixels
    DWORD shows[2]; // colours of its glyph, 0x00RRGGBB
};

TEST(HintsAndGlyphs, SpeedButtonsShowTheirGlyphsWithoutTheBackground) {
    const DWORD folderYellow = 0xE0B020;
    const DWORD arrowGreen = 0x20C020;
    const DWORD discRim = 0x404040;
    const GlyphCase cases[] = {
        {"sbFileName", {376, 24, 401, 46}, {folderYellow, arrowGreen}},
        {"sbParams", {376, 50, 401, 72}, {discRim, arrowGreen}},
        {"SpeedButton3", {376, 76, 401, 98}, {folderYellow, folderYellow}},
    };
    TovarunSession session;
    ASSERT_TRUE(bringToFront(session.form()));
    moveMouseTo(clientToScreen(session.form(), kEmptyFace)); // no button drawn hot
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT area = screenRect(session.form(), c.bounds);
        // The window may still be painting.
        EXPECT_TRUE(waitUntil([&] {
            return countShown(area, c.shows[0]) > 0 && countShown(area, c.shows[1]) > 0;
        })) << "the glyph's colours do not show";
        EXPECT_EQ(countShown(area, kMagenta), 0) << "the background shows";
    }
}

} // namespace
} // namespace ui
