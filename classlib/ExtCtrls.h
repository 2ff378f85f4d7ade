#pragma once
// Graphic controls: shape, paint box, image.
#include "classlib/Controls.h"

#include <vector>

// A rectangle with an outline in the pen colour and a fill in the brush colour.
class TShape : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;

    TColor PenColor = clBtnText;
    int PenWidth = 1; // in pixels at 96 DPI
    TColor BrushColor = SystemColor(COLOR_WINDOW);

    void Paint(TCanvas& canvas) override;
    void ReadProperty(const TLayoutProperty& property) override;
};

// A place the program paints itself in its OnPaint handler.
class TPaintBox : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;

    // The canvas to draw on; valid only while OnPaint runs.
    TCanvas* Canvas() const { return FCanvas; }
    TNotifyEvent OnPaint;

    void Paint(TCanvas& canvas) override;
    bool AssignEvent(const AnsiString& event, const TAnyEvent& handler) override;

  protected:
    LONG KindAccessibleRole() const override;

  private:
    TCanvas* FCanvas = nullptr;
};

// A picture from the program's resources: a bitmap drawn at the top-left
// corner, or an icon.
class TImage : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;

    // Sizes the image to its bitmap. An icon keeps the box that the layout
    // gives it, which is the icon's size scaled to the control's DPI.
    bool AutoSize = false;
    // Shows an icon resource of the program: of the images that it holds,
    // the one nearest to the box's size that fits in it, in the middle of
    // the box. Each size is loaded when first painted.
    void SetIconResource(const AnsiString& name);

    void Paint(TCanvas& canvas) override;
    void ReadProperty(const TLayoutProperty& property) override;

  protected:
    LONG KindAccessibleRole() const override;

  private:
    void AdjustSize();
    // The icon's image of `size` pixels; null when it cannot be loaded.
    HICON IconImage(int size);

    AnsiString FIconName;
    std::vector<int> FIconSizes;
    winsys::TIconHandle FIcon; // the image last painted
    int FIconSize = 0;
    TBitmap FBitmap;
};
