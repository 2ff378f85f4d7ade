#include "classlib/StdCtrls.h"

#include "classlib/AccessibleObject.h"
#include "classlib/Application.h"
#include "classlib/ControlText.h"
#include "classlib/Exception.h"
#include "classlib/Keyboard.h"
#include "classlib/Forms.h"
#include "classlib/LayoutReader.h"
#include "classlib/RecolouredPaint.h"
#include "classlib/SuggestionList.h"
#include "winsys/PlainSubclass.h"

#include <algorithm>

#include <commctrl.h>
#include <oleacc.h>

// --- TButton

TWinControl::TCreateParams TButton::CreateParams() const {
    return {"Button", static_cast<DWORD>(Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
}

LONG TButton::KindAccessibleRole() const {
    return ROLE_SYSTEM_PUSHBUTTON;
}

void TButton::ApplyTheme(TColourMode mode, bool wasDark) {
    ThemeWindow(Handle(), TControlKind::PushButton, mode, wasDark);
}

// Changes only how an existing window looks, with a redraw; the Default field keeps its value.
void TButton::ShowAsDefault(bool isDefault) {
    if (Handle())
        SendMessageA(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Notify(WORD code) {
    if (code == BN_CLICKED)
        Click();
}

void TButton::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "default")
        Default = true;
    else if (property.Key == "cancel")
        Cancel = true;
    else
        TWinControl::ReadProperty(property);
}

// --- TCheckBox

TWinControl::TCreateParams TCheckBox::CreateParams() const {
    return {"Button", BS_AUTOCHECKBOX, 0};
}

LONG TCheckBox::KindAccessibleRole() const {
    return ROLE_SYSTEM_CHECKBUTTON;
}

void TCheckBox::ApplyTheme(TColourMode mode, bool wasDark) {
    ThemeWindow(Handle(), TControlKind::CheckBox, mode, wasDark);
    const bool dark = mode == TColourMode::Dark;
    if (dark && !wasDark)
        SetWindowSubclass(Handle(), &TCheckBox::DarkPaintProc, 0,
                          reinterpret_cast<DWORD_PTR>(this));
    else if (!dark && wasDark)
        RemoveWindowSubclass(Handle(), &TCheckBox::DarkPaintProc, 0);
}

LRESULT CALLBACK TCheckBox::DarkPaintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self) {
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &TCheckBox::DarkPaintProc, 0);
    else if (message == WM_PAINT && !wParam && !IsWindowEnabled(window)) {
        // No exception may unwind into the system's code: the box then
        // paints itself as it would.
        try {
            if (reinterpret_cast<const TCheckBox*>(self)->PaintDimmed(window))
                return 0;
        } catch (...) {
        }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

bool TCheckBox::PaintDimmed(HWND window) const {
    const TColourMode dark = TColourMode::Dark;
    const COLORREF face = ColorToRGB(SchemeColour(dark, Parent() ? Parent()->Color : clBtnFace));
    const COLORREF text = ColorToRGB(SchemeSlot(dark, colourslot::BtnText));
    const COLORREF dimmed = ColorToRGB(SchemeSlot(dark, colourslot::GrayText));
    // The caption stands right of the box (13 pixels at 96 DPI) and its gap.
    const int captionLeft = ScaleToDpi(15, Dpi());
    return PaintRecoloured(window, face, [&](COLORREF pixel, int x, int) {
        return x < captionLeft ? pixel : RecolourShade(pixel, face, text, face, dimmed);
    });
}

// Hands over a state set before the window existed. BM_SETCHECK sends no BN_CLICKED, so Click does
// not run.
void TCheckBox::HandleCreated() {
    SendMessageA(Handle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TCheckBox::Checked() const {
    if (!Handle())
        return FChecked;
    return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Click runs only on a real change. BM_SETCHECK itself reports no click, so Click is called here,
// with the new state already in place.
void TCheckBox::SetChecked(bool checked) {
    if (checked == Checked())
        return;
    FChecked = checked;
    if (Handle())
        SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    Click();
}

void TCheckBox::Notify(WORD code) {
    // The window has already toggled its own state.
    if (code == BN_CLICKED) {
        FChecked = Checked();
        Click();
    }
}

void TCheckBox::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "checked")
        FChecked = true;
    else
        TWinControl::ReadProperty(property);
}

// --- TComboBoxStrings

LRESULT TComboBoxStrings::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!FCombo.Handle())
        throw Exception("The list of " + FCombo.Name + " has no window yet");
    return SendMessageA(FCombo.Handle(), message, wParam, lParam);
}

// The limit itself is allowed: with 3 items Get and Delete pass 2, while Insert passes 3 so that
// it can append. An empty list gives Get a limit of -1, which refuses each index.
void TComboBoxStrings::CheckIndex(int index, int limit) const {
    if (index < 0 || index > limit)
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

int TComboBoxStrings::Count() const {
    // The lines still pending count as the items they will be.
    std::size_t toCome = 0;
    if (FCombo.FPendingFill) {
        const TComboBox::TPendingFill& pending = FCombo.PreparedFill();
        toCome = pending.Spans.size() - pending.Next;
    }
    return static_cast<int>(Send(CB_GETCOUNT) + static_cast<LRESULT>(toCome));
}

AnsiString TComboBoxStrings::Get(int index) const {
    FCombo.CompleteFill();
    CheckIndex(index, Count() - 1);
    const auto item = static_cast<WPARAM>(index);
    // CB_GETLBTEXTLEN may promise more than CB_GETLBTEXT copies (CB_ERR: none).
    return ReadControlText(Send(CB_GETLBTEXTLEN, item), [&](char* buffer, std::size_t) {
        return static_cast<long long>(Send(CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(buffer)));
    });
}

// Delete checks the index before anything changes. Replacing the last of 3 items leaves 2, and
// Insert at 2 then appends, so the order stays.
void TComboBoxStrings::Put(int index, const AnsiString& s) {
    Delete(index);
    Insert(index, s);
}

void TComboBoxStrings::Insert(int index, const AnsiString& s) {
    FCombo.CompleteFill();
    CheckIndex(index, Count());
    if (Send(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.c_str())) < 0)
        throw Exception("Out of memory while adding to the list of " + FCombo.Name);
}

void TComboBoxStrings::Delete(int index) {
    FCombo.CompleteFill();
    CheckIndex(index, Count() - 1);
    Send(CB_DELETESTRING, static_cast<WPARAM>(index));
}

void TComboBoxStrings::Clear() {
    FCombo.CancelFill();
    // Each message below costs a fraction of a millisecond under Wine: an
    // empty list, as every list is when the form is made, is left alone.
    if (Count() == 0)
        return;
    // Clearing the list keeps the text in the edit field.
    const AnsiString text = FCombo.GetText();
    Send(CB_RESETCONTENT);
    FCombo.SetText(text);
}

int TComboBoxStrings::IndexOf(const AnsiString& s) const {
    FCombo.CompleteFill();
    // -1 as the start searches the whole list from its first item.
    const LRESULT index =
        Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s.c_str()));
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

namespace {

// The lines of a text, each ended by a NUL in a copy of it, to go to a list
// in place: no string is made per item.
struct TPreparedLines {
    AnsiString Lines;
    std::vector<TLineSpan> Spans;
    std::size_t Bytes = 0; // what the list needs for them, NULs included
};

TPreparedLines PrepareLines(AnsiString text) {
    std::vector<TLineSpan> spans = FindLines(text);
    TPreparedLines prepared{std::move(text), std::move(spans), 0};
    for (const TLineSpan& line : prepared.Spans) {
        if (line.Start + line.Length < prepared.Lines.size())
            prepared.Lines[line.Start + line.Length] = '\0';
        prepared.Bytes += line.Length + 1;
    }
    return prepared;
}

} // namespace

void TComboBoxStrings::AddLine(const char* line) {
    if (Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line)) < 0)
        throw Exception("Out of memory while adding to the list of " + FCombo.Name);
}

void TComboBoxStrings::SetTextStr(const AnsiString& text) {
    FCombo.CancelFill();
    const TPreparedLines prepared = PrepareLines(text);
    // Nothing to clear and nothing to add (an empty history): no redraw either.
    if (prepared.Spans.empty() && Count() == 0)
        return;
    const TStringsUpdate update(*this);
    Clear();
    // Only a hint to the list: when it cannot reserve, each item still goes in.
    Send(CB_INITSTORAGE, prepared.Spans.size(), static_cast<LPARAM>(prepared.Bytes));
    for (const TLineSpan& line : prepared.Spans)
        AddLine(prepared.Lines.c_str() + line.Start);
}

void TComboBoxStrings::SetUpdateState(bool updating) {
    // Runs from destructors too: it must not raise, so a list without a window is left alone.
    if (!FCombo.Handle())
        return;
    // Changes made while redraw is off are not painted, so the whole window is invalidated once it
    // is back on.
    SendMessageA(FCombo.Handle(), WM_SETREDRAW, updating ? FALSE : TRUE, 0);
    if (!updating)
        InvalidateRect(FCombo.Handle(), nullptr, TRUE);
}

// --- TComboBox

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), FItems(*this) {
    Color = SystemColor(COLOR_WINDOW);
}

TComboBox::~TComboBox() {
    // The windows outlive this part of the object: no key may reach it now.
    if (FEdit)
        winsys::DetachPlainSubclass(FEdit);
}

void TComboBox::SetItemsLater(const AnsiString& text) {
    CancelFill();
    FItems.Clear();
    // Only copied now: the window shows before anything more is done.
    if (text.empty())
        return;
    FPendingFill = std::make_unique<TPendingFill>();
    FPendingFill->Lines = text;
}

TComboBox::TPendingFill& TComboBox::PreparedFill() {
    TPendingFill& pending = *FPendingFill;
    if (pending.Prepared)
        return pending;
    TPreparedLines prepared = PrepareLines(std::move(pending.Lines));
    pending.Lines = std::move(prepared.Lines);
    pending.Spans = std::move(prepared.Spans);
    pending.Prepared = true;
    // Only a hint to the list: when it cannot reserve, each item still goes in.
    FItems.Send(CB_INITSTORAGE, pending.Spans.size(), static_cast<LPARAM>(prepared.Bytes));
    return pending;
}

bool TComboBox::FillSomeItems(std::size_t count) {
    if (!FPendingFill)
        return false;
    TPendingFill& pending = PreparedFill();
    const std::size_t end = std::min(pending.Spans.size(), pending.Next + count);
    // The list box does not redraw itself per item (five times the cost of
    // the item itself under Wine); it is hidden while the fill runs, unless
    // it drops down, and a drop-down completes the fill first.
    HWND list = ListWindow();
    if (list)
        SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    try {
        for (; pending.Next < end; ++pending.Next)
            FItems.AddLine(pending.Lines.c_str() + pending.Spans[pending.Next].Start);
        if (list)
            SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    } catch (...) {
        if (list)
            SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        // A list that refuses an item would refuse the next ones too.
        CancelFill();
        throw;
    }
    if (pending.Next < pending.Spans.size())
        return true;
    CancelFill();
    return false;
}

void TComboBox::CompleteFill() {
    if (FPendingFill)
        FillSomeItems(PreparedFill().Spans.size());
}

void TComboBox::Notify(WORD code) {
    switch (code) {
    case CBN_EDITCHANGE:
        // The list's choices and WM_SETTEXT change the text without this
        // notice; the guard covers a system that sends it all the same.
        if (!FSettingText && OnChange)
            OnChange(this);
        break;
    case CBN_SETFOCUS:
        if (OnEnter)
            OnEnter(this);
        break;
    case CBN_KILLFOCUS:
        if (OnExit)
            OnExit(this);
        break;
    case CBN_DROPDOWN:
        // Sent before the list is sized and shown: it shows every item.
        CompleteFill();
        if (OnDropDown)
            OnDropDown(this);
        break;
    default:
        break;
    }
}

// The flag mutes OnChange for text set by the program. It is cleared on the raising path too, or
// the user's typing would go unreported from then on.
void TComboBox::SetText(const AnsiString& text) {
    FSettingText = true;
    try {
        TWinControl::SetText(text);
    } catch (...) {
        FSettingText = false;
        throw;
    }
    FSettingText = false;
}

void TComboBox::CaretToEnd() {
    if (!FEdit)
        return;
    const int length = GetWindowTextLengthW(FEdit);
    // An equal start and end place the caret without selecting anything.
    SendMessageW(FEdit, EM_SETSEL, static_cast<WPARAM>(length), length);
    SendMessageW(FEdit, EM_SCROLLCARET, 0, 0);
}

TWinControl::TCreateParams TComboBox::CreateParams() const {
    // Without CBS_SORT the list keeps items where Insert and SetTextStr put them.
    return {"ComboBox", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0};
}

// Named by its label (see TWinControl), as is the edit field inside it.
LONG TComboBox::KindAccessibleRole() const {
    return ROLE_SYSTEM_COMBOBOX;
}

// For a height of 21 and 8 rows of 16 at 96 DPI the result is 21 + 8 * 16 + 2 = 151.
int TComboBox::CreateHeight() const {
    // The window's height includes the dropped-down list.
    return Height() + DropDownCount * ScaleToDpi(ItemHeight, Dpi()) + 2;
}

void TComboBox::HandleCreated() {
    FEdit = EditWindow();
    if (FEdit && !winsys::PlainSubclass(FEdit, &TComboBox::EditMessage, this))
        FEdit = nullptr;
    FitItemHeights();
}

void TComboBox::ApplyTheme(TColourMode mode, bool wasDark) {
    // The box, its edit field, and the scroll bar of its dropped-down list.
    ThemeWindow(Handle(), TControlKind::ComboBox, mode, wasDark);
    ThemeWindow(EditWindow(), TControlKind::ComboEdit, mode, wasDark);
    ThemeWindow(ListWindow(), TControlKind::ComboList, mode, wasDark);
}

void TComboBox::DpiChanged() {
    TWinControl::DpiChanged();
    if (Handle())
        FitItemHeights();
}

void TComboBox::FitItemHeights() {
    SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, ScaleToDpi(ItemHeight, Dpi()));
    // The closed box is as high as the layout says: size the edit field to
    // fit. Some systems give the field a little more than asked, so the fit
    // is measured and corrected once.
    const auto closedHeight = [this] {
        RECT rect{};
        GetWindowRect(Handle(), &rect);
        return static_cast<int>(rect.bottom - rect.top);
    };
    // Index -1 stands for the edit field, whereas 0 above set the rows of the list.
    const auto field = SendMessageA(Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    if (field <= 0)
        return;
    // With a height of 24, a box of 21 and a field of 15, for example, 18 is asked for; if the box
    // then measures 25, the second try asks for 17. The limit of two tries ends the loop on a
    // system that never matches exactly.
    LPARAM asked = field;
    for (int attempt = 0; attempt < 2 && closedHeight() != Height(); ++attempt) {
        asked += Height() - closedHeight();
        SendMessageA(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), asked);
    }
}

bool TComboBox::DroppedDown() const {
    return Handle() && SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// While a list is open, Enter and Escape are claimed for the combo box; otherwise dialog key
// handling would take them for the default or cancel button. The message may be null, and then the
// base class's code stands.
UINT TComboBox::DialogCode(const MSG* message) const {
    UINT code = TWinControl::DialogCode(message);
    const bool closingKey = message && message->message == WM_KEYDOWN &&
                            (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE);
    if (closingKey && (DroppedDown() || (Suggestions && Suggestions->ShownFor(Handle()))))
        code |= DLGC_WANTMESSAGE;
    return code;
}

void TComboBox::SetDroppedDown(bool dropped) {
    if (Handle())
        SendMessageA(Handle(), CB_SHOWDROPDOWN, dropped, 0);
}

HWND TComboBox::EditWindow() const {
    COMBOBOXINFO info{};
    // GetComboBoxInfo fails unless the size is filled in.
    info.cbSize = sizeof info;
    return Handle() && GetComboBoxInfo(Handle(), &info) ? info.hwndItem : nullptr;
}

HWND TComboBox::ListWindow() const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return Handle() && GetComboBoxInfo(Handle(), &info) ? info.hwndList : nullptr;
}

int TComboBox::ItemIndex() const {
    // CB_ERR (-1) when nothing is selected.
    return Handle() ? static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0)) : -1;
}

void TComboBox::HighlightListItem(int index) {
    // The list's own selection: the combo box's CB_SETCURSEL would also
    // replace the field's text.
    if (HWND list = ListWindow())
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool TComboBox::KeyTaken(WPARAM key) {
    if (!OnKeyDown)
        return false;
    unsigned short code = static_cast<unsigned short>(key);
    OnKeyDown(this, code, KeyboardShiftState());
    return code == 0;
}

LRESULT TComboBox::EditKeyDown(HWND window, WPARAM key, LPARAM flags) {
    // The keeper may outlive this object: the handler may destroy the form.
    TKeyCharacters::TKey characters(FCharacters, window, flags);
    if (KeyTaken(key))
        return 0;
    // These move through the list, closed or not: it must be whole.
    if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT)
        CompleteFill();
    // The field handles the key first, then its characters, as when nothing held them.
    const LRESULT result = winsys::CallOwnProcedure(window, WM_KEYDOWN, key, flags);
    characters.Leave();
    return result;
}

LRESULT TComboBox::EditMessage(void* self, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    auto* combo = static_cast<TComboBox*>(self);
    if (message == WM_NCDESTROY) {
        combo->FEdit = nullptr;
    } else if (message == WM_GETOBJECT) {
        if (const LRESULT object = AccessibleObjectResult(window, wParam, lParam))
            return object;
    } else if (message == WM_KEYDOWN) {
        // No exception may unwind into the system's code.
        try {
            return combo->EditKeyDown(window, wParam, lParam);
        } catch (...) {
            Application->HandleException();
            return 0;
        }
    } else if (message == WM_MOUSEWHEEL) {
        // The wheel moves through a closed list.
        try {
            combo->CompleteFill();
        } catch (...) {
            Application->HandleException();
            return 0;
        }
    }
    return winsys::CallOwnProcedure(window, message, wParam, lParam);
}

bool TComboBox::AssignEvent(const AnsiString& event, const TAnyEvent& handler) {
    if (event == "OnKeyDown") {
        if (!handler.Key)
            return false;
        OnKeyDown = handler.Key;
        return true;
    }
    TNotifyEvent* notify = event == "OnChange"     ? &OnChange
                           : event == "OnEnter"    ? &OnEnter
                           : event == "OnExit"     ? &OnExit
                           : event == "OnDropDown" ? &OnDropDown
                                                   : nullptr;
    if (!notify)
        return TWinControl::AssignEvent(event, handler);
    if (!handler.Notify)
        return false;
    *notify = handler.Notify;
    return true;
}

void TComboBox::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "itemheight")
        ItemHeight = property.Int();
    else if (property.Key == "dropdowncount")
        DropDownCount = property.Int();
    else
        TWinControl::ReadProperty(property);
}

// --- TLabel

UINT TLabel::DrawFormat() const {
    // Shared by Paint and AdjustSize, so text is measured as it is drawn. DT_VCENTER works only
    // with DT_SINGLELINE, so CenterVertically has no effect while WordWrap is on.
    UINT format = DT_EXPANDTABS;
    if (Alignment == taRightJustify)
        format |= DT_RIGHT;
    else if (Alignment == taCenter)
        format |= DT_CENTER;
    if (WordWrap)
        format |= DT_WORDBREAK;
    else if (CenterVertically)
        format |= DT_VCENTER | DT_SINGLELINE;
    return format;
}

void TLabel::Paint(TCanvas& canvas) {
    RECT rect{0, 0, Width(), Height()};
    if (!Transparent)
        canvas.FillRect(rect, Color);
    HDC dc = canvas.Handle();
    winsys::TSelectObject font(dc, Font().Handle(Dpi()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, canvas.Rgb(Enabled() ? Font().Color : clBtnShadow));
    const AnsiString text = Caption();
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, DrawFormat());
}

LONG TLabel::KindAccessibleRole() const {
    return ROLE_SYSTEM_STATICTEXT;
}

void TLabel::SetText(const AnsiString& text) {
    TGraphicControl::SetText(text);
    if (AutoSize)
        AdjustSize();
}

// Measures on a screen DC, without drawing. With WordWrap the width stays and the height follows
// the lines; without it both come from the text. The top-left corner does not move.
void TLabel::AdjustSize() {
    winsys::TWindowDc screen(nullptr);
    winsys::TSelectObject font(screen.Dc(), Font().Handle(Dpi()));
    const AnsiString text = Caption();
    RECT rect{0, 0, WordWrap ? Width() : 0, 0};
    DrawTextA(screen.Dc(), text.c_str(), static_cast<int>(text.size()), &rect,
              DrawFormat() | DT_CALCRECT);
    SetBounds(Left(), Top(), WordWrap ? Width() : rect.right - rect.left, rect.bottom - rect.top);
}

// ReadProperty only sets the AutoSize flag; the size itself is worked out here.
void TLabel::Loaded() {
    if (AutoSize)
        AdjustSize();
}

void TLabel::DpiChanged() {
    TGraphicControl::DpiChanged();
    // The text is measured anew with the font at the new DPI.
    if (AutoSize)
        AdjustSize();
}

// An alignment or layout value not named here falls through to the base class like an unknown key.
void TLabel::ReadProperty(const TLayoutProperty& property) {
    const AnsiString& key = property.Key;
    if (key == "alignment" && property.Text() == "right")
        Alignment = taRightJustify;
    else if (key == "alignment" && property.Text() == "center")
        Alignment = taCenter;
    else if (key == "layout" && property.Text() == "center")
        CenterVertically = true;
    else if (key == "transparent")
        Transparent = true;
    else if (key == "wordwrap")
        WordWrap = true;
    else if (key == "autosize")
        AutoSize = true;
    else if (key == "focuscontrol")
        FocusControl = property.Text();
    else
        TGraphicControl::ReadProperty(property);
}
