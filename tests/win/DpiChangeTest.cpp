// A form moved to a monitor of another DPI: the messages are sent the way the
// system sends them (first WM_GETDPISCALEDSIZE for the size at the new DPI,
// then WM_DPICHANGED with the suggested rectangle), and the form lays itself
// out again for the new DPI: places, sizes, fonts, lines, the mouse.
#include "TestForms.h"

#include "classlib/Application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using namespace testforms;

constexpr UINT kGetDpiScaledSize = 0x02E4; // WM_GETDPISCALEDSIZE

// Moves the form's window to a monitor of `dpi` with its top-left corner at
// `topLeft`, as the system does; the rectangle that the system suggests.
RECT moveToDpi(TForm& form, int dpi, POINT topLeft) {
    SIZE size{};
    EXPECT_TRUE(SendMessageA(form.Handle(), kGetDpiScaledSize, static_cast<WPARAM>(dpi),
                             reinterpret_cast<LPARAM>(&size)))
        << "the form leaves its size at the new DPI to the system";
    const RECT suggested{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy};
    SendMessageA(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    return suggested;
}

RECT boundsOnForm(const TWinControl& control) {
    RECT bounds{};
    GetWindowRect(control.Handle(), &bounds);
    MapWindowPoints(nullptr, control.Parent()->Handle(), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

RECT rectOf(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

int fontHeight(HFONT font) {
    LOGFONTA description{};
    GetObjectA(font, sizeof description, &description);
    return description.lfHeight;
}

// The height of one line of `text` in Tahoma of `height` pixels, measured here.
int textHeight(const char* text, int height) {
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    RECT rect{};
    DrawTextA(screen, text, -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return rect.bottom - rect.top;
}

// How many pixels wide the outline is at the left edge, halfway down.
int outlineWidth(TShape& outline) {
    const int width = outline.Width(), height = outline.Height();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    TCanvas canvas(dc);
    outline.Paint(canvas);
    const COLORREF line = GetSysColor(COLOR_BTNTEXT);
    int lineWidth = 0;
    while (lineWidth < width && GetPixel(dc, lineWidth, height / 2) == line)
        ++lineWidth;
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return lineWidth;
}

// Whether the whole client area waits to be painted.
bool wholeClientInvalid(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    HRGN whole = CreateRectRgnIndirect(&client);
    GetUpdateRgn(window, update, FALSE);
    const bool equal = EqualRgn(update, whole) != FALSE;
    DeleteObject(update);
    DeleteObject(whole);
    return equal;
}

struct DpiStep {
    int dpi;
    SIZE client;
    RECT combo, check, push, strip; // left, top, right, bottom on the form
    POINT fitted;                   // the auto-sized label's top-left corner
    int fontHeight, stripFontHeight, lineWidth;
};

// One form goes through the DPIs in turn, ending back at 96: each layout
// comes from the 96-DPI one, with nothing left over from the one before.
TEST(DpiChange, TheFormLaysItselfOutAgainAtEachNewDpi) {
    const DpiStep steps[] = {
        {144,
         {300, 150},
         rectOf(12, 60, 272, 32),
         rectOf(12, 105, 152, 23),
         rectOf(179, 105, 105, 36),
         rectOf(3, 3, 294, 23),
         {12, 33},
         -17,
         -14,
         2},
        {192,
         {400, 200},
         rectOf(16, 80, 362, 42),
         rectOf(16, 140, 202, 30),
         rectOf(238, 140, 140, 48),
         rectOf(4, 4, 392, 30),
         {16, 44},
         -22,
         -18,
         2},
        {120,
         {250, 125},
         rectOf(10, 50, 226, 26),
         rectOf(10, 88, 126, 18),
         rectOf(149, 88, 87, 30),
         rectOf(3, 3, 245, 18),
         {10, 28},
         -14,
         -11,
         1},
        {96,
         {200, 100},
         rectOf(8, 40, 181, 21),
         rectOf(8, 70, 101, 15),
         rectOf(119, 70, 70, 24),
         rectOf(2, 2, 196, 15),
         {8, 22},
         -11,
         -9,
         1},
    };
    Application->Initialize();
    auto form = std::make_unique<TDpiForm>(nullptr);
    ASSERT_EQ(form->Dpi(), 96) << "the tests run at 96 DPI";
    form->Show();
    POINT topLeft{40, 30};
    for (const DpiStep& step : steps) {
        SCOPED_TRACE("at " + std::to_string(step.dpi) + " DPI");
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
        topLeft.x += 10; // and to another place, as on another monitor
        const RECT suggested = moveToDpi(*form, step.dpi, topLeft);

        EXPECT_EQ(form->Dpi(), step.dpi);
        EXPECT_EQ(form->Combo->Dpi(), step.dpi) << "a control has its form's DPI";
        RECT window{}, client{};
        GetWindowRect(form->Handle(), &window);
        GetClientRect(form->Handle(), &client);
        EXPECT_TRUE(EqualRect(&window, &suggested)) << "the suggested rectangle is not taken";
        EXPECT_EQ(client.right, step.client.cx);
        EXPECT_EQ(client.bottom, step.client.cy);
        EXPECT_EQ(form->ClientWidth(), step.client.cx);
        EXPECT_EQ(form->ClientHeight(), step.client.cy);

        const struct {
            const char* name;
            RECT actual, expected;
        } places[] = {
            {"Combo", boundsOnForm(*form->Combo), step.combo},
            {"Check", boundsOnForm(*form->Check), step.check},
            {"Push", boundsOnForm(*form->Push), step.push},
            {"Strip", form->Strip->BoundsRect(), step.strip},
            {"Outline", form->Outline->BoundsRect(), rectOf(0, 0, client.right, client.bottom)},
        };
        for (const auto& place : places)
            EXPECT_TRUE(EqualRect(&place.actual, &place.expected))
                << place.name << " at " << place.actual.left << ", " << place.actual.top << ", "
                << place.actual.right << ", " << place.actual.bottom;

        for (const TWinControl* control :
             {static_cast<TWinControl*>(form->Combo), static_cast<TWinControl*>(form->Check),
              static_cast<TWinControl*>(form->Push)}) {
            const auto font =
                reinterpret_cast<HFONT>(SendMessageA(control->Handle(), WM_GETFONT, 0, 0));
            EXPECT_EQ(fontHeight(font), step.fontHeight) << control->Name;
        }
        EXPECT_EQ(fontHeight(form->Strip->Font().Handle(form->Strip->Dpi())), step.stripFontHeight);
        EXPECT_EQ(form->Fitted->Left(), step.fitted.x);
        EXPECT_EQ(form->Fitted->Top(), step.fitted.y);
        EXPECT_EQ(form->Fitted->Height(), textHeight("Fits its text", step.fontHeight))
            << "the auto-sized label is not measured again";
        EXPECT_EQ(outlineWidth(*form->Outline), step.lineWidth);
        EXPECT_TRUE(wholeClientInvalid(form->Handle())) << "not all is drawn again";
    }
}

// After the change the mouse finds a graphic control at its new place, and
// hands it coordinates relative to that place.
TEST(DpiChange, TheMouseFindsGraphicControlsAtTheirNewPlaces) {
    Application->Initialize();
    auto form = std::make_unique<TDpiForm>(nullptr);
    form->Show();
    moveToDpi(*form, 144, {50, 50});
    // (150, 22) lies on the strip at 144 DPI (3 to 26 down), below it at 96 (2 to 17).
    SendMessageA(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 22));
    SendMessageA(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 22));
    EXPECT_EQ(form->StripPresses, 1);
    EXPECT_EQ(form->StripPressedAt.x, 147);
    EXPECT_EQ(form->StripPressedAt.y, 19);
}

// The visible popup menu window of this process, or null.
HWND openPopupMenu() {
    HWND found = nullptr;
    for (HWND window = FindWindowExA(nullptr, nullptr, "#32768", nullptr); window && !found;
         window = FindWindowExA(nullptr, window, "#32768", nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId() && IsWindowVisible(window))
            found = window;
    }
    return found;
}

// The client width of the owner-drawn menu that the form's Menu button opens.
// A thread of its own reads it, then ends the menu the way EndMenu does.
int openedMenuWidth(TEdgeForm& form) {
    std::atomic<int> width{0};
    std::thread watcher([&width] {
        HWND menu = nullptr;
        for (int tries = 0; tries < 500 && !menu; ++tries) {
            Sleep(10);
            menu = openPopupMenu();
        }
        RECT client{};
        if (menu && GetClientRect(menu, &client))
            width = client.right;
        PostMessageA(menu, WM_CANCELMODE, 0, 0);
    });
    form.MenuButtonClick(nullptr);
    watcher.join();
    return width;
}

// The width of `caption` in the system's menu font at 96 DPI with its height
// multiplied by `factor`.
int menuCaptionWidth(const char* caption, int factor) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metrics.lfMenuFont.lfHeight *= factor;
    HFONT font = CreateFontIndirectA(&metrics.lfMenuFont);
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    RECT rect{};
    DrawTextA(screen, caption, -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return rect.right - rect.left;
}

int checkColumnWidth(int dpi) {
    using TGetSystemMetricsForDpi = int(WINAPI*)(int, UINT);
    const auto forDpi = reinterpret_cast<TGetSystemMetricsForDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "GetSystemMetricsForDpi")));
    return forDpi ? forDpi(SM_CXMENUCHECK, static_cast<UINT>(dpi)) : -1;
}

// The tests run at 96 DPI: a form told that it is on a monitor of 192 DPI must
// open its menu with the menu font of 192 DPI, not the system's.
TEST(DpiChange, ThePopupMenuIsMeasuredWithTheFontOfItsFormsDpi) {
    Application->Initialize();
    LifeCounts counts;
    auto form = std::make_unique<TEdgeForm>(nullptr, counts);
    form->Popup->OwnerDraw = true; // its one item, "&Boom", has no image
    form->Show();
    const int width96 = openedMenuWidth(*form);
    ASSERT_GT(width96, 0) << "no menu at 96 DPI";
    moveToDpi(*form, 192, {40, 30});
    const int width192 = openedMenuWidth(*form);
    ASSERT_GT(width192, 0) << "no menu at 192 DPI";
    ASSERT_GT(checkColumnWidth(192), 0);

    // Margins, gap and arrow space (30 pixels at 96 DPI) double, the check
    // column takes its width at 192 DPI, and the caption its doubled font.
    const int expectedGrowth = 30 + checkColumnWidth(192) - checkColumnWidth(96) +
                               menuCaptionWidth("&Boom", 2) - menuCaptionWidth("&Boom", 1);
    EXPECT_NEAR(width192 - width96, expectedGrowth, 2)
        << "menu " << width96 << " pixels wide at 96 DPI, " << width192 << " at 192";
}

} // namespace
