#include "classlib/SuggestionRowPaint.h"

#include "classlib/Dpi.h"
#include "classlib/TextRuns.h"

#include <algorithm>

namespace {

// At 96 DPI: the room left of the text when the rows have no icons (as the
// list box's own rows), left of an icon, between an icon and the text,
// between the text and its note, and above and below an icon.
constexpr int kTextInset = 2;
constexpr int kIconInset = 3;
constexpr int kIconGap = 4;
constexpr int kNoteGap = 8;
constexpr int kIconMargin = 1;

// Halfway between two colours: a note on the highlight stays readable on it.
COLORREF Between(COLORREF a, COLORREF b) {
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
               (GetBValue(a) + GetBValue(b)) / 2);
}

int TextHeight(HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

// Draws `length` code units of `text` at x (clipped to the row) and returns
// the x after them.
int DrawPart(const TRowPaint& row, int x, int y, const wchar_t* text, size_t length) {
    const UINT count = static_cast<UINT>(length);
    ExtTextOutW(row.Dc, x, y, ETO_CLIPPED, &row.Rect, text, count, nullptr);
    SIZE extent{};
    GetTextExtentPoint32W(row.Dc, text, static_cast<int>(count), &extent);
    return x + extent.cx;
}

int DrawRowText(const TRowPaint& row, int x, int y) {
    for (const TTextRun& run : BoldRuns(row.Text.size(), row.Look.Bold)) {
        SelectObject(row.Dc, run.Bold && row.Bold ? row.Bold : row.Font);
        x = DrawPart(row, x, y, row.Text.data() + run.Start, run.Length);
        // A bold made by the system from the plain font reaches past its
        // letters by its overhang: the next run begins where they end.
        TEXTMETRICW metrics{};
        GetTextMetricsW(row.Dc, &metrics);
        x -= metrics.tmOverhang;
    }
    SelectObject(row.Dc, row.Font);
    return x;
}

void DrawIcon(const TRowPaint& row) {
    if (!row.Icon)
        return;
    const int x = row.Rect.left + ScaleToDpi(kIconInset, row.Dpi);
    const int y = row.Rect.top + (row.Rect.bottom - row.Rect.top - row.IconPlace) / 2;
    DrawIconEx(row.Dc, x, y, row.Icon, row.IconPlace, row.IconPlace, 0, nullptr, DI_NORMAL);
}

} // namespace

void PaintSuggestionRow(const TRowPaint& row) {
    const TListColours& colours = row.Colours;
    const COLORREF background = row.Highlighted ? colours.HighlightBackground : colours.Background;
    const int savedDc = SaveDC(row.Dc);
    // The background without a brush: an opaque empty text.
    SetBkColor(row.Dc, background);
    ExtTextOutW(row.Dc, 0, 0, ETO_OPAQUE, &row.Rect, L"", 0, nullptr);
    SetBkMode(row.Dc, TRANSPARENT);
    if (row.IconPlace > 0)
        DrawIcon(row);

    SelectObject(row.Dc, row.Font);
    const int textLeft = row.IconPlace > 0
                             ? ScaleToDpi(kIconInset + kIconGap, row.Dpi) + row.IconPlace
                             : ScaleToDpi(kTextInset, row.Dpi);
    const int y = row.Rect.top + (row.Rect.bottom - row.Rect.top - TextHeight(row.Dc)) / 2;
    SetTextColor(row.Dc, row.Highlighted ? colours.HighlightText : colours.Text);
    const int textEnd = DrawRowText(row, row.Rect.left + textLeft, y);
    if (!row.Look.Note.empty()) {
        SetTextColor(row.Dc,
                     row.Highlighted ? Between(colours.HighlightText, background) : colours.Note);
        DrawPart(row, textEnd + ScaleToDpi(kNoteGap, row.Dpi), y, row.Look.Note.data(),
                 row.Look.Note.size());
    }
    RestoreDC(row.Dc, savedDc);
}

int SuggestionRowHeight(HDC dc, HFONT font, int iconPlace, int dpi) {
    const int savedDc = SaveDC(dc);
    SelectObject(dc, font);
    const int text = TextHeight(dc);
    RestoreDC(dc, savedDc);
    if (iconPlace <= 0)
        return text;
    return std::max(text, iconPlace + 2 * ScaleToDpi(kIconMargin, dpi));
}
