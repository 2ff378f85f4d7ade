/*
 * Wraps the system's hot-key window. The setters store the value and rules and, once there is a
 * window, send them on; HandleCreated sends what was stored before. From then on HotKey asks the
 * window, since the user may have changed the combination.
 */
#include "classlib/ComCtrls.h"

#include <commctrl.h>
#include <oleacc.h>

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
