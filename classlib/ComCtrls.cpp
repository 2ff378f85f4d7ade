#include "classlib/ComCtrls.h"

#include "classlib/RecolouredPaint.h"

#include <commctrl.h>
#include <oleacc.h>

THotKey::~THotKey() {
    if (Handle())
        RemoveWindowSubclass(Handle(), &THotKey::DarkPaintProc, 0);
}

void THotKey::ApplyTheme(TColourMode mode, bool wasDark) {
    const bool dark = mode == TColourMode::Dark;
    if (dark == wasDark)
        return;
    if (dark)
        SetWindowSubclass(Handle(), &THotKey::DarkPaintProc, 0, reinterpret_cast<DWORD_PTR>(this));
    else
        RemoveWindowSubclass(Handle(), &THotKey::DarkPaintProc, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT CALLBACK THotKey::DarkPaintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self) {
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &THotKey::DarkPaintProc, 0);
    else if (message == WM_PAINT && !wParam) {
        // No exception may unwind into the system's code; painting raises none
        // but the bitmap's, and then the field stays as it was.
        try {
            if (reinterpret_cast<THotKey*>(self)->PaintDark(window))
                return 0;
        } catch (...) {
        }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

bool THotKey::PaintDark(HWND window) {
    // The field draws itself on its own paper first, in the system's
    // colours; each of its pixels then takes its place between dark mode's.
    const COLORREF paper = GetSysColor(COLOR_WINDOW), ink = GetSysColor(COLOR_WINDOWTEXT);
    const TColourMode dark = TColourMode::Dark;
    const COLORREF field = ColorToRGB(SchemeSlot(dark, colourslot::Window));
    const COLORREF text = ColorToRGB(SchemeSlot(dark, colourslot::WindowText));
    return PaintRecoloured(window, paper, [&](COLORREF pixel, int, int) {
        return RecolourShade(pixel, paper, ink, field, text);
    });
}

// Named by its label (see TWinControl).
LONG THotKey::KindAccessibleRole() const {
    return ROLE_SYSTEM_HOTKEYFIELD;
}

TWinControl::TCreateParams THotKey::CreateParams() const {
    return {HOTKEY_CLASSA, 0, WS_EX_CLIENTEDGE};
}

void THotKey::HandleCreated() {
    SetRules(FInvalid, FReplacement);
    SetHotKey(FHotKey);
}

WORD THotKey::HotKey() const {
    // HKM_GETHOTKEY: the key in the low byte, its modifiers in the high byte.
    return Handle() ? LOWORD(SendMessageA(Handle(), HKM_GETHOTKEY, 0, 0)) : FHotKey;
}

void THotKey::SetHotKey(WORD value) {
    FHotKey = value;
    if (Handle())
        SendMessageA(Handle(), HKM_SETHOTKEY, value, 0);
}

void THotKey::SetRules(WORD invalid, WORD replacement) {
    FInvalid = invalid;
    FReplacement = replacement;
    if (Handle())
        SendMessageA(Handle(), HKM_SETRULES, invalid, MAKELPARAM(replacement, 0));
}

UINT THotKey::DialogCode(const MSG* message) const {
    UINT code = TWinControl::DialogCode(message);
    // Alt with a letter arrives as WM_SYSCHAR. Alt+Space is left out, so it can still open the
    // window menu.
    if (message && message->message == WM_SYSCHAR && message->wParam != VK_SPACE)
        code |= DLGC_WANTALLKEYS;
    return code;
}
