// The suggestion list under the fields, seen from outside: its rows read from
// the list box with LB_GETTEXT, as a screen reader reads them, and text typed
// with real keys.
#pragma once

#include "TovarunSession.h"

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

using Rows = std::vector<std::string>;

// A history file with one list filled: `field`'s, CR LF after each entry.
std::string historyFile(Control field, const Rows& entries);

// The popup of the suggestion list, shown or not; null before it is made.
HWND suggestionPopup(DWORD pid);

// The list box of the suggestion list while it is on the screen, else null.
HWND shownList(TovarunSession& session);

// The rows of a list box, read in the wide form that it keeps, in UTF-8 (the
// tests' own code page).
Rows rowsOf(HWND list);

// Waits until the list shows `expected`; the rows it shows then.
Rows waitForRows(TovarunSession& session, const Rows& expected);

bool waitForClosed(TovarunSession& session);

// Types `text` with real keys: letters, digits, blanks, full stops and backslashes.
void typeText(const std::string& text);

// Clicks into the field, puts `start` into it as the program would (no
// suggestions), the caret at the end, then types `typed`.
void typeInto(TovarunSession& session, Control field, const std::string& typed,
              const std::string& start = "");

// Clicks the row of the shown list, as a user takes it with the mouse.
void clickRow(TovarunSession& session, int row);

} // namespace ui
