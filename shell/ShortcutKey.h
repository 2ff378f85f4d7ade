#pragma once
// The key of a shortcut file: Windows starts a shortcut's target when its key
// is pressed anywhere, for shortcuts on the Desktop and in the Start menu.
// Values are the link's own: the virtual key in the low byte, the modifiers
// in the high byte; a hot-key field adds a bit of its own, so the program
// translates between the two in one place.
#include "classlib/AnsiString.h"

#include <windows.h>

// The key of the shortcut `fileName` (0: none) into `key`; false, and `key`
// untouched, when the file is missing or not a shortcut.
bool ReadShortcutKey(const AnsiString& fileName, WORD& key);
// Gives the existing shortcut `fileName` the key (0: none), keeping the rest
// of what it holds. False when it is missing, not a shortcut, or cannot be
// written.
bool WriteShortcutKey(const AnsiString& fileName, WORD key);
