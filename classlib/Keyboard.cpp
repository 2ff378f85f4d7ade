#include "classlib/Keyboard.h"

#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsKeyDown(int key) {
    return GetKeyState(key) < 0;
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
    order[static_cast<size_t>(index)]->SetFocus();
    // Entering an edit field by Tab selects its text.
    if (dynamic_cast<TComboBox*>(order[static_cast<size_t>(index)]))
        SendMessageA(order[static_cast<size_t>(index)]->Handle(), CB_SETEDITSEL, 0,
                     MAKELPARAM(0, -1));
}

// Presses a control as a click by the user would.
void Press(TWinControl& control) {
    control.SetFocus();
    if (auto* check = dynamic_cast<TCheckBox*>(&control))
        check->Toggle();
    else
        control.Click();
}

bool PressEnter(TForm& form) {
    TWinControl* focused = form.FocusedControl();
    // While a combo box's list is open, Enter only closes the list.
    auto* combo = dynamic_cast<TComboBox*>(focused);
    if (combo && combo->DroppedDown())
        return false;
    auto* button = dynamic_cast<TButton*>(focused);
    if (!button)
        button = form.DefaultButton();
    if (button && button->CanFocus())
        button->Click();
    return true;
}

bool PressAccessKey(TForm& form, char key) {
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (TControl* control : form.Controls()) {
        auto* windowed = dynamic_cast<TWinControl*>(control);
        if (windowed && windowed->AccessKey() == wanted && windowed->CanFocus()) {
            Press(*windowed);
            return true;
        }
    }
    return false;
}

} // namespace

bool HandleDialogKey(TForm& form, const MSG& message) {
    if (!IsWindowEnabled(form.Handle()))
        return false;
    switch (message.message) {
    case WM_KEYDOWN:
        if (message.wParam == VK_TAB && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU)) {
            MoveFocus(form, IsKeyDown(VK_SHIFT));
            return true;
        }
        if (message.wParam == VK_RETURN)
            return PressEnter(form);
        if (message.wParam == VK_ESCAPE) {
            // No cancel button: Escape only closes an open list.
            auto* combo = dynamic_cast<TComboBox*>(form.FocusedControl());
            return !(combo && combo->DroppedDown());
        }
        return false;
    case WM_SYSCHAR:
        // Handled or not, it must not reach the system: that would beep.
        PressAccessKey(form, static_cast<char>(message.wParam));
        return true;
    case WM_CHAR: {
        // A letter alone works as an access key where the focus takes no text.
        TWinControl* focused = form.FocusedControl();
        if (focused && !dynamic_cast<TComboBox*>(focused) &&
            std::isalnum(static_cast<unsigned char>(message.wParam)))
            return PressAccessKey(form, static_cast<char>(message.wParam));
        return false;
    }
    default:
        return false;
    }
}
