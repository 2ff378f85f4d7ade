#pragma once
// What a screen reader is told of a control without a window: a simple
// element among the children of its form's accessible object.
#include "classlib/AnsiString.h"

#include <windows.h>

class TControl;

struct TAccessibleElement {
    AnsiString Name;
    LONG Role = 0;  // ROLE_SYSTEM_*
    LONG State = 0; // STATE_SYSTEM_* bits
    AnsiString Description;
    AnsiString DefaultAction; // "" when it has none
    RECT Bounds{};            // in the form's client area
};

TAccessibleElement AccessibleElementOf(const TControl& control);

// The state bits that a control itself decides: hidden, disabled.
LONG AccessibleStateOf(const TControl& control);
