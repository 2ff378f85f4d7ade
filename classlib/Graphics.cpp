/*
 * Resolves colour values and layout names to GDI colours, and wraps fonts, device contexts and
 * memory bitmaps. Canvas calls that take a TColor pass it through Rgb, which maps it for the
 * canvas's mode and ends in ColorToRGB; a COLORREF is used as it stands. A bitmap's picture comes
 * from a resource or from Resize, and both hand it to Select, which puts it into the memory device
 * context that the canvas draws on.
 */
#include "classlib/Graphics.h"

#include "classlib/Dpi.h"
#include "classlib/Exception.h"
#include "classlib/LayoutReader.h"

#include <cstdlib>

COLORREF ColorToRGB(TColor color) {
    // The top bit marks a system colour and the low byte is its index: 0x80000005 asks for
    // GetSysColor(5), the window background.
    if (color & 0x80000000u)
        return GetSysColor(static_cast<int>(color & 0xFF));
    return color;
}

TColor ColorFromName(const AnsiString& name, int line) {
    static const struct {
        const char* Name;
        TColor Color;
    } named[] = {
        {"clBtnFace", clBtnFace},
        {"clBtnText", clBtnText},
        {"clBtnShadow", clBtnShadow},
        {"clWindowText", clWindowText},
        {"clActiveCaption", clActiveCaption},
        {"clCaptionText", clCaptionText},
        {"clWindow", SystemColor(COLOR_WINDOW)},
        {"clBlack", 0x000000},
        {"clWhite", 0xFFFFFF},
    };
    for (const auto& entry : named)
        if (name == entry.Name)
            return entry.Color;
    if (name.size() == 7 && name[0] == '$') {
        char* end = nullptr;
        const unsigned long value = std::strtoul(name.c_str() + 1, &end, 16);
        // A character that is not hex stops the parse early and leads to the error below;
        // "$FF0000" gives 0xFF0000, which is blue, since red is the low byte.
        if (*end == '\0')
            return static_cast<TColor>(value);
    }
    LayoutError(line, "unknown colour \"" + name + "\"");
}

namespace {

// With the UTF-8 process code page a text may be in any script, and a font
// asked for with the Western character set keeps the system from linking in
// the fonts that show the others: the default set lets it. Without UTF-8 the
// texts are in the ANSI code page, and the set stays as the layout says.
BYTE CharsetForTexts(BYTE charset) {
    return charset == ANSI_CHARSET && GetACP() == CP_UTF8 ? BYTE(DEFAULT_CHARSET) : charset;
}

} // namespace

// The fields are read only when a font is made, so a new Name or Height shows once Changed() or
// another DPI has dropped the kept font.
HFONT TFont::Handle(int dpi) const {
    if (FHandle && FHandleDpi != dpi)
        FHandle.Reset();
    FHandleDpi = dpi;
    if (!FHandle)
        FHandle.Reset(CreateFontA(ScaleToDpi(Height, dpi), 0, 0, 0, Bold ? FW_BOLD : FW_NORMAL,
                                  FALSE, FALSE, FALSE, CharsetForTexts(Charset), OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  Name.c_str()));
    return FHandle.Get();
}

void TCanvas::FillRect(const RECT& rect, TColor color) {
    SetDCBrushColor(FDc, Rgb(color));
    ::FillRect(FDc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void TCanvas::Rectangle(const RECT& rect, TColor pen, int penWidth, TColor brush) {
    // The inside-frame style keeps a wide outline within the rectangle. Locals are destroyed in
    // reverse order, so the pen outlasts the selections below.
    winsys::TGdiPen gdiPen(CreatePen(PS_INSIDEFRAME, penWidth, Rgb(pen)));
    winsys::TSelectObject selectPen(FDc, gdiPen.Get());
    winsys::TSelectObject selectBrush(FDc, GetStockObject(DC_BRUSH));
    SetDCBrushColor(FDc, Rgb(brush));
    ::Rectangle(FDc, rect.left, rect.top, rect.right, rect.bottom);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    BitBlt(FDc, x, y, bitmap.Width(), bitmap.Height(), bitmap.Dc(), 0, 0, SRCCOPY);
}

void TCanvas::DrawTransparent(int x, int y, const TBitmap& bitmap, COLORREF transparent) {
    // gdi32's own entry, which msimg32's TransparentBlt forwards to: one DLL
    // fewer to load when the program starts.
    GdiTransparentBlt(FDc, x, y, bitmap.Width(), bitmap.Height(), bitmap.Dc(), 0, 0, bitmap.Width(),
                      bitmap.Height(), transparent);
}

COLORREF TCanvas::Pixel(int x, int y) const {
    return GetPixel(FDc, x, y);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    SetPixelV(FDc, x, y, Rgb(color));
}

TBitmap::TBitmap() : FDc(CreateCompatibleDC(nullptr)), FCanvas(FDc.Get()) {}

// GDI does not delete a bitmap that is still selected, so the first one goes back before the
// members are destroyed.
TBitmap::~TBitmap() {
    if (FOriginal)
        SelectObject(FDc.Get(), FOriginal);
}

// Takes ownership of the bitmap. It is selected before Reset lets go of the old one, which is then
// no longer in use. Only the first call keeps the previous object, the one the device context
// started with.
void TBitmap::Select(HBITMAP bitmap) {
    HGDIOBJ previous = SelectObject(FDc.Get(), bitmap);
    if (!FOriginal)
        FOriginal = previous;
    FBitmap.Reset(bitmap);
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    FWidth = info.bmWidth;
    FHeight = info.bmHeight;
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const AnsiString& name) {
    auto bitmap = static_cast<HBITMAP>(
        LoadImageA(instance, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        throw Exception("The bitmap resource " + name + " could not be loaded");
    Select(bitmap);
}

void TBitmap::Resize(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width > 0 ? width : 1;
    info.bmiHeader.biHeight = height > 0 ? height : 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        throw Exception("Out of system resources");
    Select(bitmap);
    // The bitmap is at least 1 by 1, but the size asked for is recorded: on a new object
    // SetWidth(16) makes 16 by 1 with height 0, then SetHeight(16) makes 16 by 16.
    FWidth = width;
    FHeight = height;
}
