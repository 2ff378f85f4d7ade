#pragma once
// Hints shown as tooltips over a form's controls. The tooltip window and its
// tools are made the first time the mouse comes over a control that has a
// hint, so a window that the user never points at does not pay for them.
#include "classlib/ColourScheme.h"
#include "winsys/WinHandles.h"

#include <vector>

class TControl;

class THints {
  public:
    // The form passes every WM_SETCURSOR here (the system sends it to the form
    // for its child windows too), with the window under the cursor and the
    // form's DPI and colour mode.
    void MouseOver(HWND form, HWND window, const std::vector<TControl*>& controls, int dpi,
                   TColourMode mode);
    void Destroy() { FTooltip.Reset(); }

  private:
    void Create(HWND form, const std::vector<TControl*>& controls, int dpi, TColourMode mode);
    void Add(HWND form, const TControl& control);

    winsys::TWindowHandle FTooltip;
    UINT_PTR FNextId = 1;
};
