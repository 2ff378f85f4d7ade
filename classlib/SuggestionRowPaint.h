#pragma once
// How one row of the suggestion list is painted: the background, the icon
// place, the text with its bold letters, and the dimmed note after it.
#include "classlib/SuggestionList.h"

#include <windows.h>

#include <string>

struct TRowPaint {
    HDC Dc;
    RECT Rect;
    const std::wstring& Text;
    const TRowLook& Look;
    bool Highlighted;
    // The icon place's width and height in pixels; 0 when the rows have none.
    int IconPlace;
    HICON Icon; // null: the place stays empty
    HFONT Font;
    HFONT Bold; // null: bold letters are drawn plain
    TListColours Colours;
    int Dpi;
};

void PaintSuggestionRow(const TRowPaint& row);

// The height of a row: the font's, or the icon place's with a margin.
int SuggestionRowHeight(HDC dc, HFONT font, int iconPlace, int dpi);
