#pragma once
// Graphic controls: shape, paint box, image.
#include "classlib/Controls.h"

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

  private:
    TCanvas* FCanvas = nullptr;
};

// A picture from the program's resources: an icon or a bitmap, drawn at the
// top-left corner.
class TImage : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;

    // Sizes the image to its picture.
    bool AutoSize = false;
    // Shows the icon (not owned: a shared icon such as the application's).
    void SetIcon(HICON icon);

    void Paint(TCanvas& canvas) override;
    void ReadProperty(const TLayoutProperty& property) override;

  private:
    void AdjustSize();

    HICON FIcon = nullptr; // shared resource icon: not destroyed
    TBitmap FBitmap;
};
