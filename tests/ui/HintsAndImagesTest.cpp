// What the window shows besides its controls' own drawing: hints as tooltips
// from the very first hover, the speed buttons' glyphs with their background
// left out, and the popup menu's images beside their captions.
#include "Input.h"
#include "Poll.h"
#include "ScreenPixels.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ui {
namespace {

const COLORREF kMagenta = RGB(255, 0, 255); // the pictures' background
const POINT kEmptyFace{160, 136};           // between the Menu and the OK buttons: no hint

const char kTargetHint[] = "Drag a target over a combo box to swap values";
const char kWaitHint[] = "Check this box to have the program wait for the started process to "
                         "close.  When you check this you can also manually terminate the "
                         "started process";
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
TEST(HintsAndImages, HintsShowFromTheFirstHover) {
    const HintCase cases[] = {
        {"a drag target first, then a check box", {365, 33}, kTargetHint, {60, 109}, kWaitHint},
        {"a check box first, then a drag target", {330, 109}, kConsoleHint, {365, 85}, kTargetHint},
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

struct GlyphCase {
    const char* name;
    RECT bounds; // the speed button, in client pixels
    COLORREF shows[2];
};

TEST(HintsAndImages, SpeedButtonsShowTheirGlyphsWithoutTheBackground) {
    const COLORREF folderYellow = RGB(224, 176, 32);
    const COLORREF arrowGreen = RGB(32, 192, 32);
    const COLORREF discGrey = RGB(128, 128, 128);
    const GlyphCase cases[] = {
        {"sbFileName", {376, 24, 401, 46}, {folderYellow, arrowGreen}},
        {"sbParams", {376, 50, 401, 72}, {discGrey, arrowGreen}},
        {"SpeedButton3", {376, 76, 401, 98}, {folderYellow, folderYellow}},
    };
    TovarunSession session;
    ASSERT_TRUE(bringToFront(session.form()));
    moveMouseTo(clientToScreen(session.form(), kEmptyFace)); // no button drawn hot
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT area = screenRect(session.form(), c.bounds);
        ASSERT_FALSE(screenPixels(area).empty()) << "the screen could not be read";
        EXPECT_TRUE(waitUntil([&] {
            return countScreenPixels(area, c.shows[0]) > 0 &&
                   countScreenPixels(area, c.shows[1]) > 0;
        })) << "the glyph's colours do not show";
        EXPECT_EQ(countScreenPixels(area, kMagenta), 0) << "the background shows";
    }
}

// The first row of `pixels` (`width` wide) with `colour`; -1 when none.
int firstRowWith(const std::vector<COLORREF>& pixels, int width, COLORREF colour) {
    const auto found = std::find(pixels.begin(), pixels.end(), colour);
    return found == pixels.end() ? -1 : static_cast<int>(found - pixels.begin()) / width;
}

// Clear History, Create Shortcut and Context Menu, in this order from the top,
// each show their image at the left; the About item and the separator none.
TEST(HintsAndImages, TheMenuShowsItsImagesBesideTheCaptions) {
    const COLORREF crossRed = RGB(224, 32, 32);
    const COLORREF roofOrange = RGB(255, 128, 0);
    const COLORREF buttonGreen = RGB(0, 168, 0);
    TovarunSession session;
    ASSERT_TRUE(bringToFront(session.form()));
    session.clickLater(Control::Menu);
    HWND menu = waitForTopLevel(session.process().id(), "#32768", kStartTimeoutMs);
    ASSERT_NE(menu, nullptr) << "no popup menu appeared";
    RECT bounds;
    GetWindowRect(menu, &bounds);
    // The image column: the menu's frame, a margin and a 16-pixel image.
    const int columnWidth = 28;
    const RECT column{bounds.left, bounds.top, bounds.left + columnWidth, bounds.bottom};

    std::vector<COLORREF> pixels;
    EXPECT_TRUE(waitUntil([&] {
        pixels = screenPixels(column);
        return std::count(pixels.begin(), pixels.end(), buttonGreen) > 0;
    })) << "the last image does not show";
    const int cross = firstRowWith(pixels, columnWidth, crossRed);
    const int roof = firstRowWith(pixels, columnWidth, roofOrange);
    const int button = firstRowWith(pixels, columnWidth, buttonGreen);
    EXPECT_GT(cross, 0) << "no red cross";
    EXPECT_GT(roof, cross) << "the house is not below the cross";
    EXPECT_GT(button, roof) << "the green button is not below the house";
    EXPECT_EQ(countScreenPixels(bounds, kMagenta), 0) << "an image's background shows";
    pressKey(VK_ESCAPE);
}

} // namespace
} // namespace ui
