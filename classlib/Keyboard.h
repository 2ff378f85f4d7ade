#pragma once
// The keys of a form that the message loop handles before dispatching:
// Tab and Shift+Tab follow the tab order; Enter presses the focused push
// button, else the default button; Escape presses the cancel button, if the
// form has one; Alt with a letter presses the first control in creation order
// whose caption has that access key (a label's moves the focus to the control
// it names), unless the focused control takes the combination itself; Alt+Space
// opens the system menu.
#include "classlib/Events.h"

#include <windows.h>

#include <optional>

class TForm;

// The Shift, Ctrl and Alt keys held when the message being handled was sent.
TShiftState KeyboardShiftState();

// True when the message was a form key and has been handled.
bool HandleDialogKey(TForm& form, const MSG& message);

// The character that TranslateMessage made of a key, taken out of the queue
// while the key is handled: no loop that a handler runs (a message box's)
// hands it to the window meanwhile. A handler that takes the key drops its
// character with it (a single-line edit beeps at Enter's and Escape's); one
// that leaves the key puts it back, to arrive as it would have.
class TKeyCharacter {
  public:
    // `keyFlags`: the lParam of the key's WM_KEYDOWN, whose scan code the
    // character carries.
    TKeyCharacter(HWND window, LPARAM keyFlags);
    void PutBack();

  private:
    std::optional<MSG> FQueued;
};
