#pragma once
// Popup menus and their items, drawn by the program with an image beside
// each caption.
#include "classlib/ColourScheme.h"
#include "classlib/Component.h"
#include "winsys/WinHandles.h"

#include <vector>

class TImageList;

class TMenuItem : public TComponent {
  public:
    using TComponent::TComponent;

    AnsiString Caption; // "-" makes a separator
    int ImageIndex = -1;
    bool Enabled = true;
    // Raised when the item is chosen, or, for an item with a submenu, each
    // time that submenu is about to open.
    TNotifyEvent OnClick;

    bool Checked() const { return FChecked; }
    void SetChecked(bool checked);
    bool IsSeparator() const { return Caption == "-"; }
    const std::vector<TMenuItem*>& Items() const { return FItems; }
    void Add(TMenuItem* item) { FItems.push_back(item); }
    void Click();

    void ReadProperty(const TLayoutProperty& property) override;
    bool AssignEvent(const AnsiString& event, const TAnyEvent& handler) override;

  private:
    friend class TMenuBuilder;
    friend class TPopupMenu;
    bool FChecked = false;
    std::vector<TMenuItem*> FItems; // owned by the form, listed here in menu order
    // Where the item stands while its menu is on the screen.
    HMENU FMenu = nullptr;
    UINT FPosition = 0;
    HMENU FSubMenu = nullptr;
};

class TPopupMenu : public TComponent {
  public:
    using TComponent::TComponent;

    bool OwnerDraw = false;
    const std::vector<TMenuItem*>& Items() const { return FItems; }
    void Add(TMenuItem* item) { FItems.push_back(item); }
    TImageList* Images() const;

    // Shows the menu with its top-left corner at (x, y) in screen coordinates
    // and runs the chosen item's OnClick once the menu has closed.
    void Popup(int x, int y);
    // The owner form passes the messages of the open menu here; true when handled.
    bool HandleMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    void ReadProperty(const TLayoutProperty& property) override;

  private:
    void MeasureItem(MEASUREITEMSTRUCT& measure);
    void DrawItem(const DRAWITEMSTRUCT& draw);
    LRESULT MenuChar(char key, HMENU menu);

    std::vector<TMenuItem*> FItems;
    AnsiString FImagesName;
    // The colour of a system colour slot in the open menu's mode.
    COLORREF Colour(int slot) const;
    // Fills with a slot's colour: the system's own brush unless dark.
    void Fill(HDC dc, const RECT& rect, int slot) const;
    // Dark mode's menu background, behind and around the items.
    void ShowDark(HMENU menu);
    // Dark mode's own arrow at the right of an item with a submenu.
    void DrawSubmenuArrow(HDC dc, const RECT& item, COLORREF colour) const;

    winsys::TGdiFont FFont;
    int FDpi = 96;                          // of the form the open menu belongs to
    TColourMode FMode = TColourMode::Light; // likewise
    winsys::TGdiBrush FBackground;          // dark mode's, while the menu is open
};
