#include "classlib/Hints.h"

#include "classlib/Controls.h"
#include "classlib/Dpi.h"
#include "winsys/DarkWindows.h"

namespace {

// Long hints wrap at this width (at 96 DPI) instead of running across the screen.
constexpr int MaxTipWidth = 400;

// Whether the cursor, over `window`, stands on a control that has a hint.
bool OverHintedControl(HWND form, HWND window, const std::vector<TControl*>& controls) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(form, &cursor);
    for (const TControl* control : controls) {
        if (control->Hint.empty() || !control->Visible())
            continue;
        if (const auto* windowed = dynamic_cast<const TWinControl*>(control)) {
            if (windowed->ContainsWindow(window))
                return true;
        } else if (window == form) {
            const RECT bounds = control->BoundsRect();
            if (PtInRect(&bounds, cursor))
                return true;
        }
    }
    return false;
}

// The tooltip in dark mode: the system's dark theme where Windows has one,
// and dark colours where the tooltip draws without visual styles.
void ShowDark(HWND tooltip) {
    const TControlTheme theme = ControlTheme(TColourMode::Dark, TControlKind::Tooltip);
    winsys::SetControlTheme(tooltip, theme.AppName, theme.IdList);
    const TColourMode dark = TColourMode::Dark;
    SendMessageA(tooltip, TTM_SETTIPBKCOLOR, ColorToRGB(SchemeSlot(dark, colourslot::InfoBk)), 0);
    SendMessageA(tooltip, TTM_SETTIPTEXTCOLOR, ColorToRGB(SchemeSlot(dark, colourslot::InfoText)),
                 0);
}

} // namespace

void THints::MouseOver(HWND form, HWND window, const std::vector<TControl*>& controls, int dpi,
                       TColourMode mode) {
    // WM_SETCURSOR comes before the mouse move that the system is delivering,
    // and the tools watch the window's messages from the moment they are
    // added: the move that reached the control already starts its hint.
    if (!FTooltip && OverHintedControl(form, window, controls))
        Create(form, controls, dpi, mode);
}

void THints::Create(HWND form, const std::vector<TControl*>& controls, int dpi, TColourMode mode) {
    FTooltip.Reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr,
                                   GetModuleHandleA(nullptr), nullptr));
    if (!FTooltip)
        return;
    SendMessageA(FTooltip.Get(), TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(MaxTipWidth, dpi));
    if (mode == TColourMode::Dark)
        ShowDark(FTooltip.Get());
    for (const TControl* control : controls)
        Add(form, *control);
}

void THints::Add(HWND form, const TControl& control) {
    if (control.Hint.empty())
        return;
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = form;
    tool.lpszText = const_cast<char*>(control.Hint.c_str()); // the tooltip copies the text
    if (const auto* windowed = dynamic_cast<const TWinControl*>(&control)) {
        tool.uFlags |= TTF_IDISHWND;
        tool.uId = reinterpret_cast<UINT_PTR>(windowed->Handle());
    } else {
        tool.uId = FNextId++;
        tool.rect = control.BoundsRect();
    }
    SendMessageA(FTooltip.Get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}
