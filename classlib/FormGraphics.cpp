// How a form paints its graphic controls and hands them the mouse.
#include "classlib/Forms.h"

#include "classlib/DragDrop.h"

#include <windowsx.h>

#include <utility>

namespace {

// A mouse message carries Shift, Ctrl and the buttons in wParam but not Alt, so Alt is asked of
// GetKeyState, whose result is negative while the key is down. Keys of MK_LBUTTON | MK_SHIFT
// (0x0005) with Alt up give ssShift | ssLeft.
TShiftState ShiftFromKeys(WPARAM keys) {
    TShiftState shift = 0;
    if (keys & MK_SHIFT)
        shift |= ssShift;
    if (keys & MK_CONTROL)
        shift |= ssCtrl;
    if (keys & MK_LBUTTON)
        shift |= ssLeft;
    if (keys & MK_RBUTTON)
        shift |= ssRight;
    if (keys & MK_MBUTTON)
        shift |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

// The form's window class has CS_DBLCLKS, so the second press of a quick pair arrives as a DBLCLK
// message in place of a DOWN. Both count as a press here, or that second click would be lost. For
// other messages the result is false and the outputs stay untouched.
bool ButtonOf(UINT message, TMouseButton& button, bool& down) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        button = mbLeft, down = true;
        return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        button = mbRight, down = true;
        return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        button = mbMiddle, down = true;
        return true;
    case WM_LBUTTONUP:
        button = mbLeft, down = false;
        return true;
    case WM_RBUTTONUP:
        button = mbRight, down = false;
        return true;
    case WM_MBUTTONUP:
        button = mbMiddle, down = false;
        return true;
    default:
        return false;
    }
}

} // namespace

void TForm::Paint() {
    winsys::TPaintScope paint(Handle());
    RECT client{};
    GetClientRect(Handle(), &client);
    // Drawn off screen first, so that the overlapping controls do not flicker.
    winsys::TMemoryDc buffer(CreateCompatibleDC(paint.Dc()));
    // Made from the window's DC: a fresh memory DC holds a one-pixel monochrome bitmap, and a
    // bitmap compatible with that would have no colours.
    winsys::TGdiBitmap bitmap(CreateCompatibleBitmap(paint.Dc(), client.right, client.bottom));
    winsys::TSelectObject selectBitmap(buffer.Get(), bitmap.Get());
    TCanvas canvas(buffer.Get(), FColourMode);
    canvas.FillRect(client, Color);
    for (TControl* control : FControls) {
        auto* graphic = dynamic_cast<TGraphicControl*>(control);
        if (!graphic || !graphic->Visible())
            continue;
        // IntersectClipRect can only narrow the clip area, so the DC's state is saved and restored
        // for each control; otherwise the second control would be cut to where it overlaps the
        // first.
        winsys::TSavedDc saved(buffer.Get());
        SetViewportOrgEx(buffer.Get(), graphic->Left(), graphic->Top(), nullptr);
        IntersectClipRect(buffer.Get(), 0, 0, graphic->Width(), graphic->Height());
        graphic->Paint(canvas);
    }
    const RECT& area = paint.Area();
    BitBlt(paint.Dc(), area.left, area.top, area.right - area.left, area.bottom - area.top,
           buffer.Get(), area.left, area.top, SRCCOPY);
}

// A disabled control is still found, so it shields what lies beneath it; the callers test Enabled
// themselves.
TGraphicControl* TForm::GraphicControlAt(POINT point) const {
    // The control painted last lies on top.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        auto* graphic = dynamic_cast<TGraphicControl*>(*it);
        if (graphic && graphic->Visible()) {
            const RECT bounds = graphic->BoundsRect();
            if (PtInRect(&bounds, point))
                return graphic;
        }
    }
    return nullptr;
}

void TForm::SetHotControl(TGraphicControl* control) {
    if (control == FHotControl)
        return;
    if (FHotControl)
        FHotControl->MouseLeave();
    FHotControl = control;
    if (FHotControl) {
        FHotControl->MouseEnter();
        // The system drops the request once WM_MOUSELEAVE has been sent, so it is made again with
        // each control entered.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
    }
}

bool TForm::RouteMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message == WM_MOUSELEAVE) {
        SetHotControl(nullptr);
        return true;
    }
    if (message == WM_CAPTURECHANGED) {
        if (TGraphicControl* control = std::exchange(FMouseControl, nullptr))
            control->CaptureLost();
        return true;
    }
    if (message == WM_MOUSEMOVE) {
        // A pressed control gets the moves even outside its bounds, so its coordinates may be
        // negative: x 30 for a control with Left 50 gives -20.
        if (FMouseControl) {
            FMouseControl->MouseMove(ShiftFromKeys(wParam), point.x - FMouseControl->Left(),
                                     point.y - FMouseControl->Top());
            return true;
        }
        TGraphicControl* hot = GraphicControlAt(point);
        SetHotControl(hot && hot->Enabled() ? hot : nullptr);
        return true;
    }
    TMouseButton button = mbLeft;
    bool down = false;
    if (!ButtonOf(message, button, down))
        return false;
    if (down) {
        TGraphicControl* control = GraphicControlAt(point);
        if (!control || !control->Enabled())
            return true;
        if (button == mbLeft && control->DragMode == dmAutomatic) {
            DragControl(*this, *control, point);
            return true;
        }
        // The control keeps the mouse until the button is released.
        FMouseControl = control;
        SetCapture(Handle());
        control->MouseDown(button, ShiftFromKeys(wParam), point.x - control->Left(),
                           point.y - control->Top());
        return true;
    }
    // FMouseControl is emptied before ReleaseCapture, which sends WM_CAPTURECHANGED at once:
    // finding null there, the form does not report a lost capture for an ordinary release.
    if (TGraphicControl* control = std::exchange(FMouseControl, nullptr)) {
        // The capture ends first: a click may open a dialog that needs the mouse.
        if (GetCapture() == Handle())
            ReleaseCapture();
        control->MouseUp(button, ShiftFromKeys(wParam), point.x - control->Left(),
                         point.y - control->Top());
    }
    return true;
}
