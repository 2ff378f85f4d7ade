// The suggestion list's painting: each row drawn by SuggestionRowPaint in
// the list's colours, its icon asked of the owner.
#include "classlib/SuggestionList.h"

#include "classlib/Dpi.h"
#include "classlib/SuggestionRowPaint.h"
#include "winsys/ScreenDpi.h"

#include <algorithm>

namespace {

// An icon's size at 96 DPI.
constexpr int kIconSize = 16;

} // namespace

TListColours SystemListColours() {
    return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_HIGHLIGHT),
            GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_GRAYTEXT)};
}

void TSuggestionList::SetColours(const TListColours& colours) {
    FColoursSet = true;
    FColours = colours;
    FBackground.Reset(CreateSolidBrush(colours.Background));
    if (FList)
        InvalidateRect(FList, nullptr, TRUE);
}

TListColours TSuggestionList::Colours() const {
    // Read at each paint until set, so a change of the system's colours shows.
    return FColoursSet ? FColours : SystemListColours();
}

int TSuggestionList::IconSize() const {
    return ScaleToDpi(kIconSize, winsys::WindowDpi(FList ? FList : FOwner));
}

bool TSuggestionList::WithIcons() const {
    return std::any_of(FLooks.begin(), FLooks.end(),
                       [](const TRowLook& look) { return look.Icon; });
}

void TSuggestionList::MeasureRows() {
    FDpi = winsys::WindowDpi(FList);
    FIconPlace = WithIcons() ? ScaleToDpi(kIconSize, FDpi) : 0;
    const HDC dc = GetDC(FList);
    const int height = SuggestionRowHeight(dc, FFont, FIconPlace, FDpi);
    ReleaseDC(FList, dc);
    // Set only when it changes: the list box lays its rows out anew.
    if (SendMessageW(FList, LB_GETITEMHEIGHT, 0, 0) != height)
        SendMessageW(FList, LB_SETITEMHEIGHT, 0, height);
}

HFONT TSuggestionList::BoldFont() {
    if (FBoldOf == FFont && FBold)
        return FBold.Get();
    LOGFONTW font{};
    if (!FFont || !GetObjectW(FFont, sizeof font, &font))
        return nullptr;
    font.lfWeight = FW_BOLD;
    FBold.Reset(CreateFontIndirectW(&font));
    FBoldOf = FFont;
    return FBold.Get();
}

void TSuggestionList::RepaintRow(int row) {
    RECT rect{};
    if (FList && SendMessageW(FList, LB_GETITEMRECT, static_cast<WPARAM>(row),
                              reinterpret_cast<LPARAM>(&rect)) != LB_ERR)
        InvalidateRect(FList, &rect, FALSE);
}

void TSuggestionList::DrawRow(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1))
        return; // an empty list: nothing to paint
    const int row = static_cast<int>(item.itemID);
    const auto length = SendMessageW(FList, LB_GETTEXTLEN, item.itemID, 0);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    const auto copied =
        SendMessageW(FList, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));

    static const TRowLook kPlain;
    const TRowLook& look = static_cast<size_t>(row) < FLooks.size() ? FLooks[row] : kPlain;
    const HICON icon = look.Icon && IconOf ? IconOf(row, FIconPlace) : nullptr;
    PaintSuggestionRow({item.hDC, item.rcItem, text, look, (item.itemState & ODS_SELECTED) != 0,
                        FIconPlace, icon, FFont, BoldFont(), Colours(), FDpi});
}
