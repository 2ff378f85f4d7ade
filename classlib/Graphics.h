#pragma once
// Colours, fonts, canvases and bitmaps over GDI.
#include "classlib/AnsiString.h"
#include "classlib/ColourScheme.h"
#include "winsys/WinHandles.h"

#include <cstdint>

constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
constexpr TColor clCaptionText = SystemColor(COLOR_CAPTIONTEXT);

COLORREF ColorToRGB(TColor color);
// The colour a layout names ("clBtnFace", or "$BBGGRR" in hex); raises when unknown.
TColor ColorFromName(const AnsiString& name, int line);

// A font description and its GDI font, made when first needed.
class TFont {
  public:
    AnsiString Name = "Tahoma";
    int Height = -11; // in pixels at 96 DPI; negative: the character height
    BYTE Charset = ANSI_CHARSET;
    TColor Color = clWindowText;
    bool Bold = false;

    // The GDI font at `dpi`. One is kept: asking at another DPI makes it
    // anew and deletes the previous one.
    HFONT Handle(int dpi) const;
    void Changed() { FHandle.Reset(); }

  private:
    mutable winsys::TGdiFont FHandle;
    mutable int FHandleDpi = 0;
};

class TBitmap;

// Drawing on a device context that someone else owns (a paint, a bitmap).
// The colours given to it are drawn as the mode it paints for shows them.
class TCanvas {
  public:
    explicit TCanvas(HDC dc, TColourMode mode = TColourMode::Light) : FDc(dc), FMode(mode) {}
    HDC Handle() const { return FDc; }
    TColourMode Mode() const { return FMode; }
    // The RGB value that `color` is drawn in on this canvas.
    COLORREF Rgb(TColor color) const { return ColorToRGB(SchemeColour(FMode, color)); }

    void FillRect(const RECT& rect, TColor color);
    // Outline in pen colour, inside filled with brush colour.
    void Rectangle(const RECT& rect, TColor pen, int penWidth, TColor brush);
    void Draw(int x, int y, const TBitmap& bitmap);
    // Copies the bitmap leaving out every pixel of the transparent colour.
    void DrawTransparent(int x, int y, const TBitmap& bitmap, COLORREF transparent);
    COLORREF Pixel(int x, int y) const;
    // Writes one pixel; a system colour is turned into its RGB value now.
    void SetPixel(int x, int y, TColor color);

  private:
    HDC FDc;
    TColourMode FMode;
};

// A device-independent bitmap with its own memory device context.
class TBitmap {
  public:
    TBitmap();
    // Loads a bitmap resource of the program's module; raises when it is missing.
    void LoadFromResourceName(HINSTANCE instance, const AnsiString& name);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Resizing makes a new 24-bit bitmap; the old picture is not kept.
    void SetWidth(int width) { Resize(width, FHeight); }
    void SetHeight(int height) { Resize(FWidth, height); }
    bool Empty() const { return !FBitmap; }
    TCanvas* Canvas() { return &FCanvas; }
    HDC Dc() const { return FDc.Get(); }

  private:
    void Resize(int width, int height);
    void Select(HBITMAP bitmap);

    winsys::TMemoryDc FDc;
    winsys::TGdiBitmap FBitmap;
    HGDIOBJ FOriginal = nullptr;
    TCanvas FCanvas;
    int FWidth = 0;
    int FHeight = 0;

  public:
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    ~TBitmap();
};
