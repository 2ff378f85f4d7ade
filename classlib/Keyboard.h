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

class TForm;

// The Shift, Ctrl and Alt keys held when the message being handled was sent.
TShiftState KeyboardShiftState();

// True when the message was a form key and has been handled.
bool HandleDialogKey(TForm& form, const MSG& message);
