#include "classlib/Menus.h"

#include "classlib/Dpi.h"
#include "winsys/ErrorText.h"
#include "winsys/ScreenDpi.h"
#include "classlib/Exception.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"
#include "classlib/LayoutReader.h"

#include <algorithm>
#include <cctype>

// Builds the system menus for a tree of items and remembers in each item where it stands.
class TMenuBuilder {
  public:
    // `ownerDrawSeparators`: the separators too (dark mode draws them in its colours).
    TMenuBuilder(bool ownerDraw, bool ownerDrawSeparators)
        : FOwnerDraw(ownerDraw), FOwnerDrawSeparators(ownerDraw && ownerDrawSeparators) {}

    // Works depth first: a submenu must exist before its parent item is appended, because its
    // handle goes into that entry. One builder serves the whole tree, so command numbers do not
    // repeat. For Open, Recent (A, B), Exit the numbers are Open 1, A 2, B 3 and Exit 5; Recent
    // uses up 4 but is entered with its submenu's handle instead.
    HMENU Build(const std::vector<TMenuItem*>& items) {
        HMENU menu = CreatePopupMenu();
        UINT position = 0;
        for (TMenuItem* item : items) {
            item->FMenu = menu;
            // Separators count as positions too, so FPosition matches what the system means by
            // MF_BYPOSITION.
            item->FPosition = position++;
            item->FSubMenu = item->Items().empty() ? nullptr : Build(item->Items());
            Append(menu, *item);
        }
        return menu;
    }

  private:
    void Append(HMENU menu, TMenuItem& item) {
        if (item.IsSeparator() && FOwnerDrawSeparators) {
            AppendMenuA(menu, MF_SEPARATOR | MF_OWNERDRAW, 0, reinterpret_cast<LPCSTR>(&item));
            return;
        }
        if (item.IsSeparator()) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            return;
        }
        UINT flags = item.Enabled ? MF_ENABLED : MF_GRAYED;
        if (item.Checked())
            flags |= MF_CHECKED;
        UINT_PTR id = ++FLastCommand;
        if (item.FSubMenu) {
            flags |= MF_POPUP;
            id = reinterpret_cast<UINT_PTR>(item.FSubMenu);
        }
        if (FOwnerDraw)
            AppendMenuA(menu, flags | MF_OWNERDRAW, id, reinterpret_cast<LPCSTR>(&item));
        else
            AppendMenuA(menu, flags | MF_STRING, id, item.Caption.c_str());
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(&item);
        SetMenuItemInfoA(menu, item.FPosition, TRUE, &info);
    }

    bool FOwnerDraw;
    bool FOwnerDrawSeparators;
    UINT FLastCommand = 0;

  public:
    // The item that the command stands for, in the tree of items.
    static TMenuItem* ByCommand(const std::vector<TMenuItem*>& items, UINT command) {
        // Asks the live menus for their command numbers, since the items do not store them; it
        // must run before the menus are destroyed. An item with a submenu has no command of its
        // own, so only its children are searched.
        for (TMenuItem* item : items) {
            if (item->FSubMenu) {
                if (TMenuItem* found = ByCommand(item->Items(), command))
                    return found;
            } else if (item->FMenu &&
                       GetMenuItemID(item->FMenu, static_cast<int>(item->FPosition)) == command)
                return item;
        }
        return nullptr;
    }

    // The item whose submenu is the given menu.
    static TMenuItem* BySubMenu(const std::vector<TMenuItem*>& items, HMENU subMenu) {
        // The top menu belongs to no item and gives null. The handle passed in must not be null,
        // as an item without a submenu would match it.
        for (TMenuItem* item : items) {
            if (item->FSubMenu == subMenu)
                return item;
            if (TMenuItem* found = BySubMenu(item->Items(), subMenu))
                return found;
        }
        return nullptr;
    }

    // The items that stand in the given menu, in their order.
    static void InMenu(const std::vector<TMenuItem*>& items, HMENU menu,
                       std::vector<TMenuItem*>& found) {
        for (TMenuItem* item : items) {
            if (item->FMenu == menu)
                found.push_back(item);
            InMenu(item->Items(), menu, found);
        }
    }

    // Forgets where the items stood once their menus are gone.
    static void Forget(const std::vector<TMenuItem*>& items) {
        // A null FMenu is the sign that no menu is open: SetChecked then changes just the field.
        // FPosition keeps its old value, which means nothing until the next Build.
        for (TMenuItem* item : items) {
            item->FMenu = nullptr;
            item->FSubMenu = nullptr;
            Forget(item->Items());
        }
    }
};

// Keeps an open menu in step, for example when a parent's OnClick ticks entries of the submenu
// about to appear.
void TMenuItem::SetChecked(bool checked) {
    FChecked = checked;
    if (FMenu)
        CheckMenuItem(FMenu, FPosition, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}

void TMenuItem::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "caption")
        Caption = property.Text();
    else if (property.Key == "image")
        ImageIndex = property.Int();
    else if (property.Key == "checked")
        FChecked = true;
    else if (property.Key == "disabled")
        Enabled = false;
    else
        TComponent::ReadProperty(property);
}

bool TMenuItem::AssignEvent(const AnsiString& event, const TAnyEvent& handler) {
    if (event != "OnClick")
        return TComponent::AssignEvent(event, handler);
    OnClick = handler.Notify;
    return static_cast<bool>(OnClick);
}

// Resolved by name at each call. Null when no list is named, the menu has no owner, or the
// component found is not an image list; ImageCell then falls back to the check mark's size.
TImageList* TPopupMenu::Images() const {
    if (FImagesName.empty() || !Owner())
        return nullptr;
    return dynamic_cast<TImageList*>(Owner()->FindComponent(FImagesName));
}

void TPopupMenu::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "images")
        FImagesName = property.Text();
    else if (property.Key == "ownerdraw")
        OwnerDraw = true;
    else
        TComponent::ReadProperty(property);
}

void TPopupMenu::Popup(int x, int y) {
    auto* form = dynamic_cast<TForm*>(Owner());
    if (!form || !form->Handle())
        throw Exception("The menu " + Name + " has no form to open on");
    // The menu is drawn for the monitor its form is on. The images are made
    // with the first menu at that DPI, and made here, so that a failure shows
    // before the menu opens rather than while it draws.
    FDpi = form->Dpi();
    FMode = form->ColourMode();
    if (const TImageList* images = Images())
        images->HandleNeeded(FDpi);
    // The system's menu font at that DPI, as its own menus there have it.
    const NONCLIENTMETRICSW metrics = winsys::NonClientMetrics(FDpi);
    FFont.Reset(CreateFontIndirectW(&metrics.lfMenuFont));

    const bool dark = FMode == TColourMode::Dark;
    winsys::TMenuHandle menu(TMenuBuilder(OwnerDraw, dark).Build(FItems));
    if (dark)
        ShowDark(menu.Get());
    UINT command = 0;
    {
        TForm::TMenuTracking tracking(*form, *this);
        command = static_cast<UINT>(TrackPopupMenuEx(
            menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, x, y,
            form->Handle(), nullptr));
    }
    TMenuItem* chosen = command ? TMenuBuilder::ByCommand(FItems, command) : nullptr;
    menu.Reset();
    FBackground.Reset();
    TMenuBuilder::Forget(FItems);
    if (chosen)
        chosen->Click();
}

// False leaves the message to the form. The CtlType tests are needed because controls cause
// WM_MEASUREITEM and WM_DRAWITEM as well.
bool TPopupMenu::HandleMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_INITMENUPOPUP:
        // Runs the parent's OnClick before its submenu appears; the top menu has no parent item,
        // so nothing is raised for it.
        if (TMenuItem* parent = TMenuBuilder::BySubMenu(FItems, reinterpret_cast<HMENU>(wParam)))
            parent->Click();
        result = 0;
        return true;
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (measure->CtlType != ODT_MENU)
            return false;
        MeasureItem(*measure);
        result = TRUE;
        return true;
    }
    case WM_DRAWITEM: {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (draw->CtlType != ODT_MENU)
            return false;
        DrawItem(*draw);
        result = TRUE;
        return true;
    }
    case WM_MENUCHAR:
        result = MenuChar(static_cast<char>(LOWORD(wParam)), reinterpret_cast<HMENU>(lParam));
        return true;
    default:
        return false;
    }
}

namespace {

constexpr int ItemMargin = 3;  // around the image
constexpr int TextGap = 8;     // between the image column and the caption
constexpr int ArrowSpace = 16; // right of the caption: room for a submenu arrow
constexpr int TextPadding = 6; // above and below the caption together
// (all in pixels at 96 DPI)

// The size of an item's image column.
SIZE ImageCell(const TImageList* images, int dpi) {
    if (images)
        return images->ImageSize(dpi);
    return SIZE{winsys::SystemMetric(SM_CXMENUCHECK, dpi),
                winsys::SystemMetric(SM_CYMENUCHECK, dpi)};
}

SIZE CaptionSize(HFONT font, const AnsiString& caption) {
    winsys::TWindowDc screen(nullptr);
    winsys::TSelectObject select(screen.Dc(), font);
    RECT rect{};
    DrawTextA(screen.Dc(), caption.c_str(), static_cast<int>(caption.size()), &rect,
              DT_SINGLELINE | DT_CALCRECT);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

void TPopupMenu::MeasureItem(MEASUREITEMSTRUCT& measure) {
    const auto* item = reinterpret_cast<const TMenuItem*>(measure.itemData);
    if (item->IsSeparator()) {
        // A line with room above and below, as the system's separators have.
        measure.itemWidth = 0;
        measure.itemHeight = static_cast<UINT>(ScaleToDpi(2 * ItemMargin + 1, FDpi));
        return;
    }
    const SIZE image = ImageCell(Images(), FDpi);
    const SIZE text = CaptionSize(FFont.Get(), item->Caption);
    const int margin = ScaleToDpi(ItemMargin, FDpi);
    measure.itemWidth = static_cast<UINT>(2 * margin + image.cx + ScaleToDpi(TextGap, FDpi) +
                                          text.cx + ScaleToDpi(ArrowSpace, FDpi));
    measure.itemHeight = static_cast<UINT>(std::max<int>(
        image.cy + 2 * margin, static_cast<int>(text.cy) + ScaleToDpi(TextPadding, FDpi)));
}

COLORREF TPopupMenu::Colour(int slot) const {
    return ColorToRGB(SchemeSlot(FMode, slot));
}

void TPopupMenu::Fill(HDC dc, const RECT& rect, int slot) const {
    if (FMode != TColourMode::Dark) {
        FillRect(dc, &rect, GetSysColorBrush(slot));
        return;
    }
    SetDCBrushColor(dc, Colour(slot));
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void TPopupMenu::ShowDark(HMENU menu) {
    FBackground.Reset(CreateSolidBrush(Colour(COLOR_MENU)));
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_BACKGROUND | MIM_APPLYTOSUBMENUS;
    info.hbrBack = FBackground.Get();
    SetMenuInfo(menu, &info);
}

void TPopupMenu::DrawItem(const DRAWITEMSTRUCT& draw) {
    const auto* item = reinterpret_cast<const TMenuItem*>(draw.itemData);
    HDC dc = draw.hDC;
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    const bool grayed = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    RECT rect = draw.rcItem;
    if (item->IsSeparator()) {
        Fill(dc, rect, COLOR_MENU);
        const int middle = (rect.top + rect.bottom) / 2;
        const int line = ScaleLineToDpi(1, FDpi);
        Fill(dc, RECT{rect.left + ScaleToDpi(ItemMargin, FDpi), middle, rect.right, middle + line},
             COLOR_BTNHIGHLIGHT);
        return;
    }
    Fill(dc, rect, selected ? COLOR_HIGHLIGHT : COLOR_MENU);

    const TImageList* images = Images();
    const SIZE image = ImageCell(images, FDpi);
    const int imageWidth = image.cx;
    const int imageHeight = image.cy;
    RECT cell{rect.left + ScaleToDpi(ItemMargin, FDpi),
              rect.top + (rect.bottom - rect.top - imageHeight) / 2, 0, 0};
    cell.right = cell.left + imageWidth;
    cell.bottom = cell.top + imageHeight;
    if (images && item->ImageIndex >= 0) {
        images->Draw(dc, cell.left, cell.top, item->ImageIndex, !grayed, FDpi, FMode);
        if (item->Checked()) {
            RECT frame{cell.left - 1, cell.top - 1, cell.right + 1, cell.bottom + 1};
            DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
        }
    } else if (item->Checked()) {
        // The check mark in the image column, in the text colour.
        winsys::TMemoryDc maskDc(CreateCompatibleDC(dc));
        winsys::TGdiBitmap mask(CreateBitmap(imageWidth, imageHeight, 1, 1, nullptr));
        winsys::TSelectObject selectMask(maskDc.Get(), mask.Get());
        RECT maskRect{0, 0, imageWidth, imageHeight};
        DrawFrameControl(maskDc.Get(), &maskRect, DFC_MENU, DFCS_MENUCHECK);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        const COLORREF mark = Colour(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        winsys::TGdiBrush brush(CreateSolidBrush(mark));
        winsys::TSelectObject selectBrush(dc, brush.Get());
        // Where the mask is black, paint the brush; keep the background elsewhere.
        BitBlt(dc, cell.left, cell.top, imageWidth, imageHeight, maskDc.Get(), 0, 0, 0x00B8074A);
    }

    RECT textRect{cell.right + ScaleToDpi(TextGap, FDpi), rect.top,
                  rect.right - ScaleToDpi(ArrowSpace, FDpi), rect.bottom};
    winsys::TSelectObject font(dc, FFont.Get());
    SetBkMode(dc, TRANSPARENT);
    int textColor = selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    if (grayed)
        textColor = COLOR_GRAYTEXT;
    SetTextColor(dc, Colour(textColor));
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    if (draw.itemState & ODS_NOACCEL)
        format |= DT_HIDEPREFIX;
    DrawTextA(dc, item->Caption.c_str(), static_cast<int>(item->Caption.size()), &textRect, format);
    if (FMode == TColourMode::Dark && !item->Items().empty())
        DrawSubmenuArrow(dc, rect, Colour(textColor));
}

void TPopupMenu::DrawSubmenuArrow(HDC dc, const RECT& item, COLORREF colour) const {
    // The system draws its arrow in light mode's colours after the item; the
    // item's own arrow stands there instead, and the rest of the item is
    // kept from the system's drawing.
    const int size = ScaleToDpi(4, FDpi); // half the arrow's height
    const int right = item.right - ScaleToDpi(ArrowSpace, FDpi) / 2 + size / 2;
    const int middle = (item.top + item.bottom) / 2;
    const POINT arrow[] = {
        {right - size, middle - size}, {right, middle}, {right - size, middle + size}};
    winsys::TGdiBrush brush(CreateSolidBrush(colour));
    winsys::TGdiPen pen(CreatePen(PS_SOLID, 1, colour));
    winsys::TSelectObject selectBrush(dc, brush.Get());
    winsys::TSelectObject selectPen(dc, pen.Get());
    Polygon(dc, arrow, 3);
    ExcludeClipRect(dc, item.left, item.top, item.right, item.bottom);
}

// The system holds no caption for owner-drawn items, so access keys are matched here, and the
// first enabled item with the key wins. For "&Open", a separator and "E&xit", the key x becomes X
// and returns position 2 with MNC_EXECUTE; a key that fits nothing returns MNC_IGNORE.
LRESULT TPopupMenu::MenuChar(char key, HMENU menu) {
    std::vector<TMenuItem*> items;
    TMenuBuilder::InMenu(FItems, menu, items);
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (const TMenuItem* item : items) {
        if (item->Enabled && AccessKeyOf(item->Caption) == wanted)
            return MAKELRESULT(static_cast<WORD>(item->FPosition), MNC_EXECUTE);
    }
    return MAKELRESULT(0, MNC_IGNORE);
}
