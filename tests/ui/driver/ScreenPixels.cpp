/*
 * Captures screen areas into 32-bit bitmaps, draws expected texts into bitmaps of the same kind,
 * and searches one bitmap for the other. Both sides are Pixels objects, whose memory DC takes the
 * GDI output and whose bits are then read directly. Code that draws into one has to flush GDI
 * before the pixels are read, as the capture and the text drawing do. The search compares channel
 * by channel with a tolerance and reports the first match, row by row from the top.
 */
#include "ScreenPixels.h"

#include <algorithm>
#include <cstdlib>

namespace ui {

// With 32 bits a pixel the rows need no padding, and the negative height puts the top row first;
// at() relies on both when it indexes with y * width + x.
Pixels::Pixels(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ =
        CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
}

// The bitmap has to be deselected before it is deleted, since GDI does not free a bitmap that a DC
// still holds.
Pixels::~Pixels() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void Pixels::fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

void captureScreen(const RECT& area, Pixels& into) {
    HDC screen = GetDC(nullptr);
    BitBlt(into.dc(), 0, 0, area.right - area.left, area.bottom - area.top, screen, area.left,
           area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    // GDI may batch its calls; without the flush the bitmap's bits could be read before the copy
    // has reached them.
    GdiFlush();
}

// Copies from the screen, not from the window, so whatever covers the client area is captured too.
// A client rectangle starts at 0,0, which makes its right and bottom the width and height.
std::unique_ptr<Pixels> captureClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    auto shown = std::make_unique<Pixels>(client.right, client.bottom);
    captureScreen(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom},
                  *shown);
    return shown;
}

LOGFONTA tahoma(int height, bool bold) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = ANSI_CHARSET;
    lstrcpyA(font.lfFaceName, "Tahoma");
    return font;
}

std::unique_ptr<Pixels> drawText(const std::string& text, const LOGFONTA& font, COLORREF ink,
                                 COLORREF paper, UINT format, int wrapWidth) {
    HFONT handle = CreateFontIndirectA(&font);
    RECT size{0, 0, wrapWidth, 0};
    {
        // DT_CALCRECT draws nothing and just needs a DC with the font selected, so one pixel is
        // enough to measure the text.
        Pixels measure(1, 1);
        HGDIOBJ old = SelectObject(measure.dc(), handle);
        DrawTextA(measure.dc(), text.c_str(), static_cast<int>(text.size()), &size,
                  format | DT_CALCRECT);
        SelectObject(measure.dc(), old);
    }
    // An empty text can measure zero, and a bitmap without pixels cannot be made, so both sides
    // are at least 1.
    auto drawn = std::make_unique<Pixels>(size.right > 0 ? size.right : 1,
                                          size.bottom > 0 ? size.bottom : 1);
    drawn->fill(paper);
    HGDIOBJ old = SelectObject(drawn->dc(), handle);
    SetBkMode(drawn->dc(), TRANSPARENT);
    SetTextColor(drawn->dc(), ink);
    DrawTextA(drawn->dc(), text.c_str(), static_cast<int>(text.size()), &size, format);
    SelectObject(drawn->dc(), old);
    DeleteObject(handle);
    GdiFlush();
    return drawn;
}

namespace {

// Compares the three colour bytes separately. With tolerance 48, 0x20B0E0 matches 0x40B0E0 (red
// differs by 32) but not 0x60B0E0 (by 64).
bool closeEnough(DWORD a, DWORD b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

bool matchesAt(const Pixels& haystack, const Pixels& needle, int left, int top, int tolerance,
               DWORD transparent) {
    for (int y = 0; y < needle.height(); ++y)
        for (int x = 0; x < needle.width(); ++x) {
            const DWORD wanted = needle.at(x, y);
            // at() clears the top byte, so kNoTransparent equals no pixel and every needle pixel
            // is then compared.
            if (wanted != transparent &&
                !closeEnough(haystack.at(left + x, top + y), wanted, tolerance))
                return false;
        }
    return true;
}

} // namespace

bool findPixels(const Pixels& haystack, const Pixels& needle, POINT& at, const RECT& searchArea,
                int tolerance, DWORD transparent) {
    RECT area = searchArea;
    if (IsRectEmpty(&area))
        area = RECT{0, 0, haystack.width(), haystack.height()};
    // The limits are exclusive: a needle 30 wide in a haystack 100 wide gives 71, so the last
    // corner tried is 70. A needle larger than the haystack gives zero or less, and the loops find
    // nothing.
    const int lastLeft = std::min<int>(area.right, haystack.width() - needle.width() + 1);
    const int lastTop = std::min<int>(area.bottom, haystack.height() - needle.height() + 1);
    for (int top = std::max<int>(area.top, 0); top < lastTop; ++top)
        for (int left = std::max<int>(area.left, 0); left < lastLeft; ++left)
            if (matchesAt(haystack, needle, left, top, tolerance, transparent)) {
                at = POINT{left, top};
                return true;
            }
    return false;
}

DWORD systemPixel(int colourIndex) {
    const COLORREF colour = GetSysColor(colourIndex);
    // A COLORREF keeps red in the low byte, the captured pixels keep it in the third: 0x00E0B020
    // becomes 0x0020B0E0.
    return static_cast<DWORD>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

} // namespace ui
