#pragma once
// What screen readers read of the suggestion list: the list box's own object,
// a list whose children are its rows, each a list item named by its text. The
// highlighted row is selected and focused, for while the list is shown it is
// where the keys act, though the keyboard focus stays in the field. Everything
// is read from the list box at each call: a screen reader may keep the object
// after the rows have changed or the window has gone.
#include <windows.h>

// The answer to the list box's WM_GETOBJECT: the list's own object for
// OBJID_CLIENT; 0 (the system's answer then) for any other object, or when
// the object cannot be made.
LRESULT SuggestionListObjectResult(HWND list, WPARAM wParam, LPARAM lParam);

// Tells screen readers that `row` of `list` is the highlighted one now: the
// focus and the selection are that row's.
void AnnounceHighlightedRow(HWND list, int row);
// Tells screen readers that the focus is the field's again, when it holds it:
// the highlight has left the list, or the list has closed or changed its rows.
void AnnounceFocusInField(HWND field);
