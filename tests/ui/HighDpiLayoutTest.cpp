// The four windows at a screen of 144 or 120 DPI: client sizes, the places of
// the controls (every edge at its 96-DPI place times the scale, rounded), the
// fonts of the fields and labels at the scaled height, the outline's width,
// and the mouse on the title strip and the swap targets.
#include "HighDpi.h"
#include "Input.h"
#include "Poll.h"
#include "PopupMenu.h"
#include "ScreenPixels.h"
#include "SecondWindows.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace ui {
namespace {

// A value at each DPI that these tests run at.
template <class T> struct AtDpi {
    // Each value is written out for both scales, already rounded, so the tests compare against
    // fixed numbers and do not repeat the program's own scaling.
    T at144;
    T at120;
    // Anything other than 144 yields the 120-DPI value. HighDpiLayout::SetUp refuses other DPIs
    // first, so a wrong table is not picked silently; a third scale needs a new member here and a
    // wider check there.
    T operator()(int dpi) const { return dpi == 144 ? at144 : at120; }
};

class HighDpiLayout : public HighDpiTest {
  protected:
    void SetUp() override {
        HighDpiTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so its
        // outcome is asked for here. Without this, a run with no asked DPI would go on to the
        // assertion below with 0 and fail instead of being skipped.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dpi() == 144 || dpi() == 120) << "no expected layout at " << dpi() << " DPI";
    }
};

std::string toString(const RECT& r) {
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}

SIZE clientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so its right and bottom edges are the width and height.
    return {client.right, client.bottom};
}

// The part of `pixels`, placed with its top-left corner at `corner`, that
// lies inside `bounds`: what a label shows of a text that overflows it. The
// corner moves to the part's own.
std::unique_ptr<Pixels> clippedTo(const Pixels& pixels, POINT& corner, const RECT& bounds) {
    // These four are offsets within `pixels`, with right and bottom exclusive. A text whose corner
    // is at x = -2 in bounds that start at 3 loses its first 5 columns. The casts are needed
    // because RECT and POINT hold LONG, while std::max and std::min want two arguments of one
    // type.
    const int left = std::max(0, static_cast<int>(bounds.left - corner.x));
    const int top = std::max(0, static_cast<int>(bounds.top - corner.y));
    const int right = std::min(pixels.width(), static_cast<int>(bounds.right - corner.x));
    const int bottom = std::min(pixels.height(), static_cast<int>(bounds.bottom - corner.y));
    // The text must overlap the bounds at least partly, as an empty overlap would ask for a
    // picture of zero or negative size.
    auto part = std::make_unique<Pixels>(right - left, bottom - top);
    BitBlt(part->dc(), 0, 0, part->width(), part->height(), pixels.dc(), left, top, SRCCOPY);
    // GDI may still hold the copy in its batch; flushing completes it before the pixels are read.
    GdiFlush();
    corner.x += left;
    corner.y += top;
    return part;
}

enum class Align { Left, Right, Centre };

// A label's text as the window must show it: in Tahoma of `fontHeight`
// pixels, aligned in the label's bounds, wrapped to their width with `wrap`.
struct LabelText {
    const char* text;
    // The tests pass negative heights, which in GDI's convention mean the character height and not
    // the cell height. The form's -17 and -14 agree with -11 at 96 DPI: 16.5 and 13.75, rounded
    // away from zero.
    int fontHeight;
    bool bold;
    Align align;
    bool wrap;
    RECT bounds;    // client pixels
    int ink, paper; // COLOR_* indexes
};

// Where the label's text must stand, what of it shows there, and whether its
// width overflows the label (which cuts off letters).
struct ExpectedText {
    POINT corner;
    std::unique_ptr<Pixels> pixels;
    // Only the width counts here. Text taller than its label is trimmed by clippedTo without
    // setting this.
    bool cutSideways;
};

// Draws the text afresh as a reference picture, works out where its alignment puts it, and trims
// it to the label. The colours are looked up at each call, so the picture follows the system
// colours in force.
ExpectedText expectedText(const LabelText& label) {
    const int width = label.bounds.right - label.bounds.left;
    const int height = label.bounds.bottom - label.bounds.top;
    const auto drawn =
        drawText(label.text, tahoma(label.fontHeight, label.bold), GetSysColor(label.ink),
                 GetSysColor(label.paper), label.wrap ? DT_WORDBREAK : DT_SINGLELINE, width);
    POINT corner{label.bounds.left, label.bounds.top};
    if (label.align == Align::Right)
        corner.x = label.bounds.right - drawn->width();
    if (label.align == Align::Centre) {
        // Centring works in both directions. In the 609 x 23 title strip, a text of 61 x 17 moves
        // 274 right and 3 down. A text larger than the label gets a negative offset, and clippedTo
        // then trims it on both sides.
        corner.x += (width - drawn->width()) / 2;
        corner.y += (height - drawn->height()) / 2;
    }
    // This has to be taken before the clipping, since the clipped part is never wider than the
    // label.
    const bool cutSideways = drawn->width() > width;
    // The label clips its text at its edges.
    auto visible = clippedTo(*drawn, corner, label.bounds);
    // The corner returned is the one that clippedTo has already moved, so it belongs to the
    // visible part and not to the whole text.
    return {corner, std::move(visible), cutSideways};
}

// Whether the label's text shows at its place, give or take a pixel.
bool labelShown(const Pixels& shown, const LabelText& label) {
    const ExpectedText expected = expectedText(label);
    const POINT c = expected.corner;
    POINT at{};
    // The rectangle limits where the top-left corner may be found, not the extent of the text.
    // With its right and bottom exclusive, a corner expected at 100, 50 may be found at x 99 to
    // 101 and y 49 to 51. This absorbs the half pixels lost in centring.
    return findPixels(shown, *expected.pixels, at, RECT{c.x - 1, c.y - 1, c.x + 2, c.y + 2});
}

// Two separate checks are needed: the reference is clipped just as the label clips, so a caption
// with letters cut off would still match it. Both are non-fatal, so the remaining labels are
// checked as well.
void expectLabelShown(const Pixels& shown, const LabelText& label) {
    EXPECT_FALSE(expectedText(label).cutSideways)
        << "\"" << label.text << "\" is wider than its label: its caption is cut";
    EXPECT_TRUE(labelShown(shown, label))
        << "\"" << label.text << "\" is not shown in Tahoma " << label.fontHeight
        << " with its top-left corner at " << expectedText(label).corner.x << ", "
        << expectedText(label).corner.y;
}

void expectPlace(HWND control, const RECT& expected, const char* name) {
    const RECT actual = boundsInParent(control);
    EXPECT_TRUE(EqualRect(&actual, &expected))
        << name << " at " << toString(actual) << ", expected " << toString(expected);
}

// The text of a field is drawn in the form's font at the scaled height.
void expectFieldFont(const TovarunSession& session, Control field, int fontHeight) {
    SCOPED_TRACE(toString(field));
    const char text[] = "Wide 0"; // no descender that the field might clip
    session.setText(field, text);
    const HWND box = session.control(field);
    RECT area{};
    GetWindowRect(box, &area);
    const POINT origin = clientToScreen(session.form(), {0, 0});
    // The capture starts at the form's client origin, so the box's screen rectangle is moved into
    // those coordinates to limit the search to this field.
    OffsetRect(&area, -origin.x, -origin.y);
    const auto drawn = drawText(text, tahoma(fontHeight, false), GetSysColor(COLOR_WINDOWTEXT),
                                GetSysColor(COLOR_WINDOW), DT_SINGLELINE);
    POINT at{};
    // Each try takes a new capture, because the field may repaint some time after its text was
    // set.
    EXPECT_TRUE(waitUntil([&] {
        return findPixels(*captureClient(session.form()), *drawn, at, area);
    })) << "the field's text is not in Tahoma "
        << fontHeight;
}

// The outline's width at the left edge, halfway down, where nothing else is drawn.
int outlineWidth(const Pixels& shown) {
    const DWORD line = systemPixel(COLOR_BTNTEXT);
    int width = 0;
    // The limit of 6 ends the count if the whole edge has the line's colour, so a result of 6
    // means six or more.
    while (width < 6 && shown.at(width, shown.height() / 2) == line)
        ++width;
    return width;
}

struct WindowedPlace {
    Control control;
    AtDpi<RECT> bounds;
};

TEST_F(HighDpiLayout, MainWindowScalesEveryPlaceFontAndLine) {
    const AtDpi<SIZE> client{{615, 233}, {513, 194}};
    // Edges are scaled one by one, not as position plus size. The check boxes at 120 DPI show the
    // difference: 102 and 117 become 127.5 and 146.25, rounded to 128 and 146, a height of 18,
    // whereas scaling the height 15 itself would give 19.
    const WindowedPlace windowed[] = {
        {Control::Cancel, {{498, 186, 603, 222}, {415, 155, 503, 185}}},
        {Control::Ok, {{384, 186, 489, 222}, {320, 155, 408, 185}}},
        {Control::Menu, {{12, 186, 117, 222}, {10, 155, 98, 185}}},
        {Control::Program, {{108, 36, 524, 68}, {90, 30, 436, 56}}},
        {Control::Parameters, {{108, 75, 524, 107}, {90, 63, 436, 89}}},
        {Control::WorkingDir, {{108, 114, 524, 146}, {90, 95, 436, 121}}},
        {Control::Verify, {{234, 153, 386, 176}, {195, 128, 321, 146}}},
        {Control::Wait, {{12, 153, 236, 176}, {10, 128, 196, 146}}},
        {Control::Console, {{390, 153, 602, 176}, {325, 128, 501, 146}}},
    };
    const AtDpi<int> font{-17, -14};
    const AtDpi<int> titleFont{-14, -11};

    TovarunSession session;
    RECT window{};
    GetWindowRect(session.form(), &window);
    const SIZE size = clientSize(session.form());
    EXPECT_EQ(size.cx, client(dpi()).cx);
    EXPECT_EQ(size.cy, client(dpi()).cy);
    EXPECT_EQ(window.right - window.left, size.cx) << "the box has grown a frame";
    EXPECT_EQ(window.bottom - window.top, size.cy);
    // One pixel of tolerance, because an odd remainder cannot be split evenly between the two
    // sides.
    EXPECT_NEAR(window.left, (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2, 1);
    EXPECT_NEAR(window.top, (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2, 1);

    for (const WindowedPlace& place : windowed)
        expectPlace(session.control(place.control), place.bounds(dpi()), toString(place.control));

    const LabelText labels[] = {
        {"File name", font(dpi()), false, Align::Right, false,
         AtDpi<RECT>{{3, 42, 98, 62}, {3, 35, 81, 51}}(dpi()), COLOR_WINDOWTEXT, COLOR_BTNFACE},
        {"Parameters", font(dpi()), false, Align::Right, false,
         AtDpi<RECT>{{3, 81, 98, 107}, {3, 68, 81, 89}}(dpi()), COLOR_WINDOWTEXT, COLOR_BTNFACE},
        {"Working dir", font(dpi()), false, Align::Right, false,
         AtDpi<RECT>{{3, 120, 98, 140}, {3, 100, 81, 116}}(dpi()), COLOR_WINDOWTEXT, COLOR_BTNFACE},
        {"Tovarun", titleFont(dpi()), true, Align::Centre, false,
         AtDpi<RECT>{{3, 3, 612, 26}, {3, 3, 510, 21}}(dpi()), COLOR_CAPTIONTEXT,
         COLOR_ACTIVECAPTION},
    };
    const auto shown = captureClient(session.form());
    for (const LabelText& label : labels)
        expectLabelShown(*shown, label);
    // A line of one pixel at 96 DPI scales to 1.5 and 1.25, which round to 2 and 1.
    const AtDpi<int> lineWidth{2, 1};
    EXPECT_EQ(outlineWidth(*shown), lineWidth(dpi()));

    // This comes after the capture above has been checked, as it overwrites the texts of the
    // fields.
    for (Control field : {Control::Program, Control::WorkingDir})
        expectFieldFont(session, field, font(dpi()));
}

TEST_F(HighDpiLayout, WaitingWindowScalesItsPlacesAndText) {
    TovarunSession session;
    const HWND waiting = openWaitingWindow(session);
    ASSERT_NE(waiting, nullptr) << "no waiting window";

    const SIZE size = clientSize(waiting);
    const SIZE expected = AtDpi<SIZE>{{482, 120}, {401, 100}}(dpi());
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
    RECT frame{};
    GetWindowRect(waiting, &frame);
    // Only the horizontal centre is checked; nothing is asserted about the window's vertical
    // place.
    EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);

    expectPlace(findChild(waiting, "Button", "E&xit Tovarun"),
                AtDpi<RECT>{{12, 78, 236, 113}, {10, 65, 196, 94}}(dpi()), "Exit");
    expectPlace(findChild(waiting, "Button", "&Terminate Running Process"),
                AtDpi<RECT>{{252, 78, 470, 113}, {210, 65, 391, 94}}(dpi()), "Terminate");
    const LabelText text{"Tovarun will wait until the started process has been closed.",
                         AtDpi<int>{-17, -14}(dpi()),
                         false,
                         Align::Left,
                         true,
                         AtDpi<RECT>{{78, 12, 470, 51}, {65, 10, 391, 43}}(dpi()),
                         COLOR_WINDOWTEXT,
                         COLOR_BTNFACE};
    // The window has only just opened, so it is captured anew until the text has been painted.
    EXPECT_TRUE(waitUntil([&] { return labelShown(*captureClient(waiting), text); }))
        << "the waiting text is not wrapped in Tahoma " << text.fontHeight << " at its place";
}

TEST_F(HighDpiLayout, AboutWindowScalesItsPlacesAndTexts) {
    TovarunSession session;
    const HWND about = openAboutWindow(session, MenuWay::Keyboard);
    ASSERT_NE(about, nullptr) << "no About window";

    const SIZE size = clientSize(about);
    const SIZE expected = AtDpi<SIZE>{{500, 185}, {416, 154}}(dpi());
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
    expectPlace(findChild(about, "Button", "&OK"),
                AtDpi<RECT>{{360, 18, 482, 53}, {300, 15, 401, 44}}(dpi()), "OK");
    expectPlace(findChild(about, "Button", "&Home Page"),
                AtDpi<RECT>{{360, 60, 482, 95}, {300, 50, 401, 79}}(dpi()), "Home Page");

    const int font = AtDpi<int>{-17, -14}(dpi());
    // The auto-sized labels are measured at the scaled font: their bounds
    // reach right and down as far as their text does.
    const LabelText labels[] = {
        {"Tovarun", AtDpi<int>{-23, -19}(dpi()), true, Align::Centre, false,
         AtDpi<RECT>{{90, 12, 323, 39}, {75, 10, 269, 33}}(dpi()), COLOR_WINDOWTEXT, COLOR_BTNFACE},
        {"Version: 2003.0.3  (Beta 3)", font, false, Align::Left, false,
         AtDpi<RECT>{{18, 72, 500, 185}, {15, 60, 416, 154}}(dpi()), COLOR_WINDOWTEXT,
         COLOR_BTNFACE},
        {"Copyright (c) 2003 Meldane", font, false, Align::Left, false,
         AtDpi<RECT>{{18, 96, 500, 185}, {15, 80, 416, 154}}(dpi()), COLOR_WINDOWTEXT,
         COLOR_BTNFACE},
        {"Made on Linux for Windows, built with MinGW-w64 and tested under Wine.", font, false,
         Align::Left, true, AtDpi<RECT>{{18, 132, 351, 171}, {15, 110, 293, 143}}(dpi()),
         COLOR_WINDOWTEXT, COLOR_BTNFACE},
    };
    std::unique_ptr<Pixels> shown;
    // The capture is kept outside the lambda so that the labels are compared with the very picture
    // that passed this test. The probed pixel lies near the bottom edge, midway across, where the
    // bare button face is expected.
    ASSERT_TRUE(waitUntil([&] {
        shown = captureClient(about);
        return shown->at(size.cx / 2, size.cy - 2) == systemPixel(COLOR_BTNFACE);
    })) << "the About window is not painted";
    for (const LabelText& label : labels)
        expectLabelShown(*shown, label);
}

// The name that the hot-key field shows for Ctrl+Alt and a letter.
std::string ctrlAltKeyName(char letter) {
    std::string name;
    // The letter must be upper case, since only those character codes equal the virtual-key codes
    // of the letters.
    for (UINT key : {UINT{VK_CONTROL}, UINT{VK_MENU}, UINT(letter)}) {
        char part[64] = {};
        // GetKeyNameText expects the scan code in the high word, as in a key message's lParam.
        // Asking the system keeps the expected text right under keyboard layouts that name the
        // keys differently. If the call fails, the zeroed buffer adds an empty name.
        GetKeyNameTextA(MAKELPARAM(0, MapVirtualKeyA(key, MAPVK_VK_TO_VSC)), part, sizeof part);
        name += (name.empty() ? "" : " + ") + std::string(part);
    }
    return name;
}

TEST_F(HighDpiLayout, ShortcutKeyWindowScalesItsPlacesAndTexts) {
    TovarunSession session;
    const HWND window = openShortcutKeyWindow(session, MenuWay::Keyboard);
    ASSERT_NE(window, nullptr) << "no Shortcut Key window";

    const SIZE size = clientSize(window);
    const SIZE expected = AtDpi<SIZE>{{500, 137}, {416, 114}}(dpi());
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
    const HWND field = findChild(window, "msctls_hotkey32", "");
    expectPlace(field, AtDpi<RECT>{{90, 36, 338, 68}, {75, 30, 281, 56}}(dpi()), "key field");
    expectPlace(findChild(window, "Button", "&OK"),
                AtDpi<RECT>{{360, 18, 482, 53}, {300, 15, 401, 44}}(dpi()), "OK");
    expectPlace(findChild(window, "Button", "Cancel"),
                AtDpi<RECT>{{360, 60, 482, 95}, {300, 50, 401, 79}}(dpi()), "Cancel");

    const int font = AtDpi<int>{-17, -14}(dpi());
    const LabelText labels[] = {
        {"Shortcut &key:", font, false, Align::Left, false,
         AtDpi<RECT>{{90, 12, 500, 137}, {75, 10, 416, 114}}(dpi()), COLOR_WINDOWTEXT,
         COLOR_BTNFACE},
        {"Pressed anywhere, these keys open Tovarun. Backspace leaves it without a key.", font,
         false, Align::Left, true, AtDpi<RECT>{{18, 84, 351, 123}, {15, 70, 293, 103}}(dpi()),
         COLOR_WINDOWTEXT, COLOR_BTNFACE},
    };
    std::unique_ptr<Pixels> shown;
    ASSERT_TRUE(waitUntil([&] {
        shown = captureClient(window);
        return shown->at(size.cx / 2, size.cy - 2) == systemPixel(COLOR_BTNFACE);
    })) << "the window is not painted";
    for (const LabelText& label : labels)
        expectLabelShown(*shown, label);

    // The field names the offered key in the window's font at the scaled height.
    const std::string keyName = ctrlAltKeyName('R');
    const auto drawn = drawText(keyName, tahoma(font, false), GetSysColor(COLOR_WINDOWTEXT),
                                GetSysColor(COLOR_WINDOW), DT_SINGLELINE);
    // The field is a child of the captured window, so its bounds in the parent are already in the
    // capture's coordinates.
    const RECT area = boundsInParent(field);
    POINT at{};
    EXPECT_TRUE(waitUntil([&] { return findPixels(*captureClient(window), *drawn, at, area); }))
        << "\"" << keyName << "\" is not shown in Tahoma " << font;
}

// The mouse at the scaled places: a swap target dragged onto a field swaps
// the texts, and the title strip moves the window.
TEST_F(HighDpiLayout, TheMouseDragsTargetsAndTheTitleStripAtTheirScaledPlaces) {
    TovarunSession session;
    session.setText(Control::Program, "prog");
    session.setText(Control::Parameters, "par");
    // Mouse input goes to whatever window lies under the pointer, so the form must be in front
    // before the drag.
    ASSERT_TRUE(bringToFront(session.form()));
    // The centre of TargetFileName: (356, 24) + 9 at 96 DPI.
    const POINT target = clientToScreen(session.form(), AtDpi<POINT>{{547, 49}, {456, 41}}(dpi()));
    dragWith(MK_LBUTTON, target, centreOf(session.control(Control::Parameters)));
    // Both fields are checked, as a plain copy would change only one of them.
    EXPECT_TRUE(waitUntil([&] {
        return session.text(Control::Program) == "par" &&
               session.text(Control::Parameters) == "prog";
    })) << "texts "
        << session.text(Control::Program) << ", " << session.text(Control::Parameters);

    // Read only after the first drag, so that the distance measured below comes from the title
    // strip alone.
    RECT before{};
    GetWindowRect(session.form(), &before);
    const POINT strip = clientToScreen(session.form(), AtDpi<POINT>{{180, 14}, {150, 11}}(dpi()));
    // The distance is in screen pixels and is not scaled: the window must follow the pointer one
    // to one at every DPI.
    const POINT delta{70, 45};
    dragWith(MK_LBUTTON, strip, {strip.x + delta.x, strip.y + delta.y});
    RECT after{};
    EXPECT_TRUE(waitUntil([&] {
        GetWindowRect(session.form(), &after);
        return after.left == before.left + delta.x && after.top == before.top + delta.y;
    })) << "the window is at "
        << toString(after) << ", was at " << toString(before);
    // `after` still holds the last position polled. The drag must move the window without resizing
    // it.
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

} // namespace
} // namespace ui
