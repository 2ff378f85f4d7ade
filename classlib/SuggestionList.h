#pragma once
// A list of suggestions under an edit field: a popup window of its own,
// owned by the field's form, holding a standard list box that keeps its rows'
// texts (so screen readers and LB_GETTEXT can read them). It never takes the
// activation or the focus: the keys stay in the field, whose owner moves the
// highlight through this class. Nothing is made before Prepare or the first
// Show.
//
// The rows are painted by the list (SuggestionRowPaint): an icon place, the
// text with the letters that matched in bold, and a dimmed note after it.
// Only the text is the row's own: what LB_GETTEXT and screen readers read.
#include "classlib/AnsiString.h"
#include "winsys/WinHandles.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The colours the rows are painted in.
struct TListColours {
    COLORREF Background;
    COLORREF Text;
    COLORREF HighlightBackground;
    COLORREF HighlightText;
    COLORREF Note; // the dimmed note after a row's text
};

// The system's colours now: a window's, the selection's, and dimmed text's.
TListColours SystemListColours();

// What a row shows beside its text, painted only.
struct TRowLook {
    // The letters drawn in bold: indices into the row's text in its wide
    // form, ascending.
    std::vector<uint16_t> Bold;
    // Dimmed after the text; empty for none.
    std::wstring Note;
    // The row begins with an icon (empty until IconOf has it).
    bool Icon = false;
};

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
    // below. No rows closes the list. `looks` (none, or one per row) say what
    // each row shows beside its text.
    void Show(HWND field, const std::vector<AnsiString>& rows, std::vector<TRowLook> looks = {});
    void Close();
    // Makes the windows now, hidden, so that the first Show costs no more
    // than the next ones.
    void Prepare();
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

    // The colours of the rows from now on; the system's until set.
    void SetColours(const TListColours& colours);
    // The icons' size in pixels at the list's DPI (16 at 96 DPI).
    int IconSize() const;
    // Paints the row again (its icon arrived); the others stay as they are.
    void RepaintRow(int row);

    // The note shown after a row of the list box `list` (a screen reader
    // hears it as the row's description); empty when it has none, or the
    // list has gone.
    static std::wstring NoteOfRow(HWND list, int row);

    // A row clicked with the mouse.
    std::function<void(int row)> OnRowClicked;
    // The icon of a row at `size` pixels, when there is one yet; null leaves
    // the row's icon place empty. Called while painting: it must not wait.
    std::function<HICON(int row, int size)> IconOf;

  private:
    void Create();
    void Place(HWND field, int rows);
    void Highlight(int row);
    // The list box's messages, seen first through a subclass of it.
    static LRESULT ListMessage(void* self, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Clicked(LPARAM point);
    static LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void DrawRow(const DRAWITEMSTRUCT& item);
    TListColours Colours() const;
    bool WithIcons() const;
    // Measures the rows for the DPI, the font and the icons of this showing:
    // each row's paint uses what it found.
    void MeasureRows();
    HFONT BoldFont();

    HWND FOwner;
    HWND FField = nullptr;
    winsys::TWindowHandle FPopup;
    HWND FList = nullptr; // the popup's child
    std::vector<TRowLook> FLooks;
    bool FColoursSet = false;
    TListColours FColours{};
    winsys::TGdiBrush FBackground; // of FColours, once set
    HFONT FFont = nullptr;         // the field's
    int FDpi = 96;                 // the list's, at the last showing
    int FIconPlace = 0;            // pixels; 0 when the rows have no icons
    HFONT FBoldOf = nullptr;       // the font that FBold was made from
    winsys::TGdiFont FBold;
};
