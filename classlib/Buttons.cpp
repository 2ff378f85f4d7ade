#include "classlib/Buttons.h"

#include "classlib/HighContrast.h"
#include "classlib/LayoutReader.h"

#include <oleacc.h>

#include <algorithm>

LONG TSpeedButton::KindAccessibleRole() const {
    return ROLE_SYSTEM_PUSHBUTTON;
}

namespace {

// The button's edge: the system's raised or sunken one, and in dark mode a
// thin frame a little lighter than the face (the system's edge colours are
// light mode's).
void DrawButtonEdge(TCanvas& canvas, RECT rect, bool sunken) {
    if (canvas.Mode() != TColourMode::Dark) {
        DrawEdge(canvas.Handle(), &rect, sunken ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        return;
    }
    SetDCBrushColor(canvas.Handle(), canvas.Rgb(SystemColor(colourslot::BtnHighlight)));
    FrameRect(canvas.Handle(), &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

} // namespace

void TSpeedButton::Paint(TCanvas& canvas) {
    const RECT rect{0, 0, Width(), Height()};
    if (FDown)
        DrawButtonEdge(canvas, rect, true);
    else if (FHot || !Flat)
        DrawButtonEdge(canvas, rect, false);
    if (Glyph.Empty())
        return;
    // The glyph stands inside the button's edge.
    TBitmap& glyph = Glyph.ForDpi(Dpi(), std::min(Width(), Height()) - 2);
    const int offset = FDown ? 1 : 0;
    const int x = (Width() - glyph.Width()) / 2 + offset;
    const int y = (Height() - glyph.Height()) / 2 + offset;
    // The glyph's bottom-left pixel gives its transparent colour.
    const COLORREF transparent = glyph.Canvas()->Pixel(0, glyph.Height() - 1);
    const TArtPalette palette = SystemArtPalette(canvas.Mode());
    if (!Recolours(palette)) {
        canvas.DrawTransparent(x, y, glyph, transparent);
        return;
    }
    TBitmap recoloured;
    CopyRecolouredArt(glyph, transparent, palette, recoloured);
    if (palette.HighContrast) {
        // The user's colours, the background included, as the system's glyphs show.
        canvas.Draw(x, y, recoloured);
        return;
    }
    // Dark mode keeps the background out, as light mode does.
    canvas.DrawTransparent(x, y, recoloured, transparent);
}

void TSpeedButton::SetState(bool hot, bool down) {
    // Mouse moves arrive often; without this test each one during a press would repaint the
    // button.
    if (hot == FHot && down == FDown)
        return;
    FHot = hot;
    FDown = down;
    Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && Enabled()) {
        FTracking = true;
        SetState(true, true);
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseMove(TShiftState, int x, int y) {
    if (FTracking)
        SetState(Inside(x, y), Inside(x, y));
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft || !FTracking)
        return;
    FTracking = false;
    SetState(Inside(x, y), false);
    // A click counts only when the button is released over the button.
    if (Inside(x, y))
        Click();
}

void TSpeedButton::MouseEnter() {
    SetState(true, FTracking);
}

void TSpeedButton::MouseLeave() {
    // During a press MouseMove decides the look, so leaving the button does not end the press:
    // moving back in shows it pressed again.
    if (!FTracking)
        SetState(false, false);
}

void TSpeedButton::CaptureLost() {
    // The press is dropped without a click: a later MouseUp finds FTracking false and returns.
    FTracking = false;
    SetState(false, false);
}

void TSpeedButton::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "flat")
        Flat = true;
    else if (property.Key == "glyph")
        Glyph.LoadFromResourceName(property.Text());
    else
        TGraphicControl::ReadProperty(property);
}
