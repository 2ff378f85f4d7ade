/*
 * Copies what a control tells a screen reader into a record, with hidden and disabled turned into
 * state bits; later changes to the control do not reach it.
 */
#include "classlib/AccessibleElement.h"

#include "classlib/Controls.h"

#include <oleacc.h>

// Both bits may be set at once; zero means visible and enabled.
LONG AccessibleStateOf(const TControl& control) {
    LONG state = 0;
    if (!control.Visible())
        state |= STATE_SYSTEM_INVISIBLE;
    if (!control.Enabled())
        state |= STATE_SYSTEM_UNAVAILABLE;
    return state;
}

TAccessibleElement AccessibleElementOf(const TControl& control) {
    TAccessibleElement element;
    element.Name = control.AccessibleName();
    element.Role = control.AccessibleRole();
    element.State = AccessibleStateOf(control);
    element.Description = control.Hint;
    element.DefaultAction = control.AccessibleDefaultAction();
    element.Bounds = control.BoundsRect();
    return element;
}
