#include "classlib/Keyboard.h"

#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

#include <algorithm>
#include <cctype>

// Each control says what it wants of a key (WM_GETDLGCODE, through
// TWinControl::DialogCode); the form acts on the rest: Tab, Enter, Escape and
// the access keys.

namespace {

bool Has(UINT code, UINT bits) {
    return (code & bits) != 0;
}

bool IsPushButton(UINT code) {
    return Has(code, DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

void MoveFocus(TForm& form, bool backwards) {
    std::vector<TWinControl*> order = form.TabOrderList();
    order.erase(std::remove_if(order.begin(), order.end(),
                               [](TWinControl* control) { return !control->CanFocus(); }),
                order.end());
    if (order.empty())
        return;
    const auto current = std::find(order.begin(), order.end(), form.FocusedControl());
    const int count = static_cast<int>(order.size());
    int index =
        current == order.end() ? (backwards ? 0 : -1) : static_cast<int>(current - order.begin());
    index = (index + (backwards ? count - 1 : 1)) % count;
    TWinControl& next = *order[static_cast<size_t>(index)];
    next.SetFocus();
    // Entering an edit field by Tab selects its text.
    if (Has(next.DialogCode(nullptr), DLGC_HASSETSEL))
        SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
}

// Presses a control as a click by the user would; a control that is not a
// button only takes the focus.
void Press(TWinControl& control) {
    control.SetFocus();
    if (Has(control.DialogCode(nullptr), DLGC_BUTTON))
        SendMessageA(control.Handle(), BM_CLICK, 0, 0);
}

// Enter presses the focused push button, else the default button.
bool PressEnter(TForm& form, const MSG& message) {
    TWinControl* focused = form.FocusedControl();
    const UINT code = focused ? focused->DialogCode(&message) : 0;
    if (Has(code, DLGC_WANTMESSAGE | DLGC_WANTALLKEYS))
        return false; // the control takes Enter itself (an open list closes)
    TWinControl* button = IsPushButton(code) ? focused : form.DefaultButton();
    if (button && button->CanFocus())
        button->Click();
    return true;
}

// Escape presses the cancel button; a form without one ignores it.
bool PressEscape(TForm& form, const MSG& message) {
    TWinControl* focused = form.FocusedControl();
    if (focused && Has(focused->DialogCode(&message), DLGC_WANTMESSAGE | DLGC_WANTALLKEYS))
        return false;
    TWinControl* cancel = form.CancelButton();
    if (cancel && cancel->CanFocus())
        cancel->Click();
    return true;
}

// The windowed control that an access key reaches through `control`: the
// control itself, or the one that a label names; null for neither.
TWinControl* AccessKeyTarget(const TForm& form, TControl* control) {
    if (auto* label = dynamic_cast<TLabel*>(control); label && !label->FocusControl.empty())
        return dynamic_cast<TWinControl*>(form.FindComponent(label->FocusControl));
    return dynamic_cast<TWinControl*>(control);
}

bool PressAccessKey(TForm& form, char key) {
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (TControl* control : form.Controls()) {
        TWinControl* target = AccessKeyTarget(form, control);
        if (target && control->AccessKey() == wanted && target->CanFocus()) {
            Press(*target);
            return true;
        }
    }
    return false;
}

// Alt+Space opens the system menu of a form that has one, wherever the focus
// is; a form without one ignores it.
bool OpenSystemMenu(TForm& form) {
    if (GetWindowLongA(form.Handle(), GWL_STYLE) & WS_SYSMENU)
        SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
    return true;
}

} // namespace

TShiftState KeyboardShiftState() {
    // GetKeyState follows the messages taken from the queue, not the keys as
    // they are this instant.
    const auto isDown = [](int key) { return GetKeyState(key) < 0; };
    TShiftState shift = 0;
    if (isDown(VK_SHIFT))
        shift |= ssShift;
    if (isDown(VK_CONTROL))
        shift |= ssCtrl;
    if (isDown(VK_MENU))
        shift |= ssAlt;
    return shift;
}

bool HandleDialogKey(TForm& form, const MSG& message) {
    if (!IsWindowEnabled(form.Handle()))
        return false;
    switch (message.message) {
    case WM_KEYDOWN:
        if (message.wParam == VK_TAB && !(KeyboardShiftState() & (ssCtrl | ssAlt))) {
            MoveFocus(form, KeyboardShiftState() & ssShift);
            return true;
        }
        if (message.wParam == VK_RETURN)
            return PressEnter(form, message);
        if (message.wParam == VK_ESCAPE)
            return PressEscape(form, message);
        return false;
    case WM_SYSCHAR:
        if (message.wParam == VK_SPACE)
            return OpenSystemMenu(form);
        // A field that takes key combinations keeps Alt with a letter.
        if (TWinControl* focused = form.FocusedControl();
            focused && Has(focused->DialogCode(&message), DLGC_WANTALLKEYS))
            return true;
        // Handled or not, it must not reach the system: that would beep.
        PressAccessKey(form, static_cast<char>(message.wParam));
        return true;
    case WM_CHAR: {
        // A letter alone works as an access key where the focus takes no text.
        TWinControl* focused = form.FocusedControl();
        if (focused && !Has(focused->DialogCode(&message), DLGC_WANTCHARS) &&
            std::isalnum(static_cast<unsigned char>(message.wParam)))
            return PressAccessKey(form, static_cast<char>(message.wParam));
        return false;
    }
    default:
        return false;
    }
}

namespace {

// The characters that TranslateMessage posted for the key just taken from
// the queue, just before the key was dispatched: the WM_CHAR messages queued
// next for `window` that carry the key's scan code (a later key's are made
// only when that key is translated). The wide form keeps each as it was made,
// a half of a surrogate pair too.
std::deque<MSG> TakeKeyCharacters(HWND window, LPARAM keyFlags) {
    const auto scanCode = [](LPARAM flags) { return (flags >> 16) & 0xFF; };
    std::deque<MSG> characters;
    MSG next{};
    while (PeekMessageW(&next, window, WM_CHAR, WM_CHAR, PM_NOREMOVE) &&
           scanCode(next.lParam) == scanCode(keyFlags) &&
           PeekMessageW(&next, window, WM_CHAR, WM_CHAR, PM_REMOVE))
        characters.push_back(next);
    return characters;
}

} // namespace

TKeyCharacters::TKey::TKey(std::shared_ptr<TKeyCharacters> keeper, HWND window, LPARAM keyFlags)
    : FKeeper(std::move(keeper)), FSerial(FKeeper->Hold(TakeKeyCharacters(window, keyFlags))) {}

TKeyCharacters::TKey::~TKey() {
    Decide(false);
}

void TKeyCharacters::TKey::Decide(bool left) {
    if (FDecided)
        return;
    FDecided = true;
    FKeeper->Decide(FSerial, left);
}

unsigned long long TKeyCharacters::Hold(std::deque<MSG> characters) {
    FGroups.push_back({FNextSerial, TState::Pending, std::move(characters)});
    return FNextSerial++;
}

void TKeyCharacters::Decide(unsigned long long serial, bool left) {
    // An undecided key is never delivered, so its group is still held.
    for (TGroup& group : FGroups)
        if (group.Serial == serial)
            group.State = left ? TState::Left : TState::Taken;
    DeliverDecided();
}

void TKeyCharacters::DeliverDecided() {
    // A character delivered runs the field's handlers, which may handle
    // further keys: those join the queue and are delivered by this loop.
    if (FDelivering)
        return;
    FDelivering = true;
    while (!FGroups.empty() && FGroups.front().State != TState::Pending) {
        TGroup& group = FGroups.front();
        if (group.State == TState::Taken || group.Characters.empty()) {
            FGroups.pop_front();
            continue;
        }
        const MSG character = group.Characters.front();
        group.Characters.pop_front();
        // Sent, not posted: a posted one would go behind what is queued now.
        if (IsWindow(character.hwnd))
            SendMessageW(character.hwnd, WM_CHAR, character.wParam, character.lParam);
    }
    FDelivering = false;
}
