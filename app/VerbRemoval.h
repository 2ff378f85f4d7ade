#pragma once
// Taking the Explorer verb away, from the menu or the "/uninstall" switch.
#include <windows.h>

// Removes the verb from every place that holds it. When one keeps it (the
// machine's classes, for a user who may not change them) the user is told so
// in a box owned by `owner` (none for the switch) and the result is false. A
// removal that succeeds, or finds nothing to remove, is silent.
bool RemoveContextMenuOrTell(HWND owner);
