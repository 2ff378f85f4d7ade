// What another process drew, read from the screen: texts and pictures that
// have no window of their own (labels, owner-drawn menu items, icons) are
// found by drawing the expected text or picture here and looking for it
// among the captured pixels.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace ui {

// A 32-bit top-down bitmap selected into a memory DC; pixels read as 0x00RRGGBB.
class Pixels {
  public:
    Pixels(int width, int height);
    ~Pixels();
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    HDC dc() const { return dc_; }
    // False when the bitmap could not be made.
    bool valid() const { return bits_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    DWORD at(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFF; }
    void fill(COLORREF colour);

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    DWORD* bits_ = nullptr;
};

// The pixels of `area` (screen coordinates) as the screen shows them now.
void captureScreen(const RECT& area, Pixels& into);
// The client area of `window` as the screen shows it now.
std::unique_ptr<Pixels> captureClient(HWND window);

// The description of Tahoma, the program's font, `height` pixels high
// (negative: the character height), in the ANSI character set.
LOGFONTA tahoma(int height, bool bold);

// `text` drawn with `font` in `ink` on `paper` by DrawText with `format`
// (DT_SINGLELINE, DT_HIDEPREFIX, ...), in a bitmap of the text's own size;
// with DT_WORDBREAK the lines are broken to `wrapWidth`.
std::unique_ptr<Pixels> drawText(const std::string& text, const LOGFONTA& font, COLORREF ink,
                                 COLORREF paper, UINT format, int wrapWidth = 0);

// Where `needle` stands in `haystack` (its top-left corner), looking at the
// top-left corners inside `searchArea` (in haystack coordinates; the whole
// haystack when empty). Every channel of every compared pixel may differ by
// `tolerance`. A needle pixel of colour `transparent` (0x00RRGGBB, or
// kNoTransparent) is not compared.
constexpr DWORD kNoTransparent = 0xFFFFFFFF;
bool findPixels(const Pixels& haystack, const Pixels& needle, POINT& at,
                const RECT& searchArea = RECT{}, int tolerance = 48,
                DWORD transparent = kNoTransparent);

// A system colour (COLOR_MENU, ...) as the captured pixels show it: 0x00RRGGBB.
DWORD systemPixel(int colourIndex);

} // namespace ui
