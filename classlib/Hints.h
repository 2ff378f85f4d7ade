#pragma once
// Hints shown as tooltips over a form's controls.
#include "classlib/WinHandles.h"

class TControl;
class TWinControl;

class THints {
  public:
    // Makes the tooltip window for a form; hints added later show over it.
    void Create(HWND form);
    // Shows the control's hint when the mouse rests over it.
    void Add(HWND form, const TControl& control, const TWinControl* windowed);
    void Destroy() { FTooltip.Reset(); }

  private:
    classlib::TWindowHandle FTooltip;
    UINT_PTR FNextId = 1;
};
