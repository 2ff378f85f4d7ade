#pragma once
// A list of suggestions under an edit field: a popup window of its own,
// owned by the field's form, holding a standard list box that keeps its rows'
// texts (so screen readers and LB_GETTEXT can read them). It never takes the
// activation or the focus: the keys stay in the field, whose owner moves the
// highlight through this class. Nothing is made before the first Show.
#include "classlib/AnsiString.h"
#include "winsys/WinHandles.h"

#include <windows.h>

#include <functional>
#include <vector>

class TSuggestionList {
  public:
    // The rows that show at once; more scroll.
    static constexpr int VisibleRows = 8;

    explicit TSuggestionList(HWND owner) : FOwner(owner) {}
    // The windows go while every member still lives (the list box's last
    // message reaches this object).
    ~TSuggestionList() { FPopup.Reset(); }
    TSuggestionList(const TSuggestionList&) = delete;
    TSuggestionList& operator=(const TSuggestionList&) = delete;

    // Shows `rows` (none highlighted) at the width of `field` and with its
    // font: below it, or above it when the monitor's work area has no room
    // below. No rows closes the list.
    void Show(HWND field, const std::vector<AnsiString>& rows);
    void Close();
    bool Shown() const;
    // True while the list is shown for `field`.
    bool ShownFor(HWND field) const { return Shown() && FField == field; }

    // The popup window; null before the first Show.
    HWND Window() const { return FPopup.Get(); }
    int Count() const;
    AnsiString Row(int row) const;
    void DeleteRow(int row);
    // The highlighted row, -1 when none.
    int Highlighted() const;
    // Down and Up move the highlight by a row (Down from no row enters the
    // list, Up from the first row leaves it), Page Down and Page Up by a page.
    // False for any other key.
    bool MoveHighlight(WPARAM key);

    // A row clicked with the mouse.
    std::function<void(int row)> OnRowClicked;

  private:
    void Create();
    void Place(HWND field, int rows);
    void Highlight(int row);
    static LRESULT CALLBACK ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
    void Clicked(LPARAM point);

    HWND FOwner;
    HWND FField = nullptr;
    winsys::TWindowHandle FPopup;
    HWND FList = nullptr; // the popup's child
};
