#pragma once
// The speed button: a flat graphic button with a glyph.
#include "classlib/ArtBitmap.h"
#include "classlib/Controls.h"

class TSpeedButton : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;

    // A flat button shows its border only while the mouse is over it.
    bool Flat = false;
    // Drawn at the size that the button's DPI needs, from the art of that size.
    TArtBitmap Glyph;

    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void CaptureLost() override;
    void ReadProperty(const TLayoutProperty& property) override;
    // A screen reader presses it as a click does.
    AnsiString AccessibleDefaultAction() const override { return "Press"; }
    void DoAccessibleDefaultAction() override { Click(); }

  protected:
    LONG KindAccessibleRole() const override;

  private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
    void SetState(bool hot, bool down);

    bool FHot = false;      // the mouse is over the button
    bool FTracking = false; // the left button went down on it and is still down
    bool FDown = false;     // drawn pressed
};
