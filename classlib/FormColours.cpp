// The colours a form is drawn in: its colour mode, what it tells its child
// windows of it, and how it follows a change of the user's settings.
#include "classlib/Forms.h"

#include "classlib/ColourMode.h"
#include "winsys/DarkWindows.h"

namespace {

// The system tells only top-level windows of a change of its colours; the
// common controls inside keep colours of their own, which they refresh when
// the message reaches them.
BOOL CALLBACK ForwardColourChange(HWND child, LPARAM message) noexcept {
    const auto* forwarded = reinterpret_cast<const MSG*>(message);
    SendMessageA(child, forwarded->message, forwarded->wParam, forwarded->lParam);
    return TRUE;
}

} // namespace

bool TForm::RefreshColourMode() {
    const TColourMode mode = SystemColourMode();
    if (mode == FColourMode)
        return false;
    const bool wasDark = FColourMode == TColourMode::Dark;
    FColourMode = mode;
    FFieldBrush.Reset();
    // The tooltip is made again at the next hover, in the new colours.
    FHints.Destroy();
    ShowTitleBarMode(wasDark);
    for (TControl* control : FControls)
        if (auto* windowed = dynamic_cast<TWinControl*>(control))
            windowed->UseColourMode(mode);
    return true;
}

void TForm::ShowTitleBarMode(bool wasDark) {
    const bool dark = FColourMode == TColourMode::Dark;
    // A window that was never dark keeps the frame exactly as the system draws it.
    if (Handle() && (dark || wasDark))
        winsys::SetDarkTitleBar(Handle(), dark);
}

void TForm::SystemColoursChanged(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOLORCHANGE) {
        const MSG forwarded{Handle(), message, wParam, lParam, 0, {}};
        EnumChildWindows(Handle(), ForwardColourChange, reinterpret_cast<LPARAM>(&forwarded));
        // The tooltip took the old colours when it was made.
        FHints.Destroy();
    }
    // "ImmersiveColorSet" tells of the app mode, SPI_SETHIGHCONTRAST of high
    // contrast: any setting is read anew, which costs one registry read.
    const bool modeChanged = RefreshColourMode();
    ColoursChanged();
    // The pictures follow the system's colours and the mode; a new title bar
    // colour shows only when the frame is drawn again.
    UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN;
    if (modeChanged)
        redraw |= RDW_FRAME;
    RedrawWindow(Handle(), nullptr, nullptr, redraw);
}

LRESULT TForm::ControlColours(UINT message, HDC dc) {
    const bool dark = FColourMode == TColourMode::Dark;
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
        // Check boxes and buttons stand on the form's own colour.
        const COLORREF face = ColorToRGB(SchemeColour(FColourMode, Color));
        if (dark)
            SetTextColor(dc, ColorToRGB(SchemeSlot(FColourMode, colourslot::BtnText)));
        SetBkColor(dc, face);
        SetDCBrushColor(dc, face);
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    }
    // Edit fields and lists: the system's colours unless dark.
    if (!dark)
        return 0;
    const COLORREF field = ColorToRGB(SchemeSlot(FColourMode, colourslot::Window));
    if (!FFieldBrush)
        FFieldBrush.Reset(CreateSolidBrush(field));
    SetTextColor(dc, ColorToRGB(SchemeSlot(FColourMode, colourslot::WindowText)));
    SetBkColor(dc, field);
    return reinterpret_cast<LRESULT>(FFieldBrush.Get());
}
