#include "classlib/Controls.h"

#include "classlib/AccessibleObject.h"
#include "classlib/ControlText.h"
#include "winsys/ErrorText.h"
#include "classlib/Exception.h"
#include "classlib/Forms.h"
#include "classlib/LayoutReader.h"
#include "winsys/DarkWindows.h"

#include <oleacc.h>

namespace {

// Copies the handler into the event slot when it is of the slot's kind.
template <class Event> bool TakeHandler(Event& slot, const Event& handler) {
    if (!handler)
        return false;
    slot = handler;
    return true;
}

BYTE CharsetFromName(const AnsiString& name, int line) {
    if (name == "ansi")
        return ANSI_CHARSET;
    if (name == "default")
        return DEFAULT_CHARSET;
    LayoutError(line, "unknown character set \"" + name + "\"");
}

// The roles that a layout may give a control for screen readers.
LONG RoleFromName(const AnsiString& name, int line) {
    static const struct {
        const char* Name;
        LONG Role;
    } roles[] = {
        {"titlebar", ROLE_SYSTEM_TITLEBAR},
        {"statictext", ROLE_SYSTEM_STATICTEXT},
        {"graphic", ROLE_SYSTEM_GRAPHIC},
        {"pushbutton", ROLE_SYSTEM_PUSHBUTTON},
        {"none", 0},
    };
    for (const auto& role : roles)
        if (name == role.Name)
            return role.Role;
    LayoutError(line, "unknown accessible role \"" + name + "\"");
}

} // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetParent(TForm* parent) {
    FParent = parent;
    if (parent)
        parent->InsertControl(this);
}

int TControl::Dpi() const {
    return FParent ? FParent->Dpi() : DesignDpi;
}

TColourMode TControl::ColourMode() const {
    return FParent ? FParent->ColourMode() : TColourMode::Light;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // The old area is invalidated before FBounds changes and the new one after; without the first
    // call a moved control would leave its picture behind.
    Invalidate();
    FBounds = RECT{left, top, left + width, top + height};
    FDesignBounds = UnscaleBoundsFromDpi({left, top, width, height}, Dpi());
    Invalidate();
}

void TControl::SetDesignBounds(const TDpiBounds& bounds96) {
    const TDpiBounds scaled = ScaleBoundsToDpi(bounds96, Dpi());
    // SetBounds is virtual, so a windowed control's window moves too. The call also rewrites
    // FDesignBounds, from the rounded pixels.
    SetBounds(scaled.Left, scaled.Top, scaled.Width, scaled.Height);
    FDesignBounds = bounds96; // exact, not unscaled from rounded pixels
}

void TControl::DpiChanged() {
    SetDesignBounds(FDesignBounds);
}

void TControl::SetVisible(bool visible) {
    FVisible = visible;
    Invalidate();
}

void TControl::SetEnabled(bool enabled) {
    FEnabled = enabled;
    Invalidate();
}

void TControl::SetText(const AnsiString& text) {
    FText = text;
    Invalidate();
}

const TFont& TControl::Font() const {
    // Without a parent there is no form font to borrow, so an own font is made here, hence the
    // const_cast. The control then keeps it even when it gets a parent.
    if (FOwnFont || !FParent)
        return const_cast<TControl*>(this)->OwnFont();
    return FParent->Font();
}

TFont& TControl::OwnFont() {
    if (!FOwnFont)
        FOwnFont = std::make_unique<TFont>();
    return *FOwnFont;
}

char TControl::AccessKey() const {
    return AccessKeyOf(Caption());
}

AnsiString TControl::AccessibleName() const {
    return FAccessibleName.empty() ? KindAccessibleName() : FAccessibleName;
}

LONG TControl::AccessibleRole() const {
    // The test is >= 0 because 0, from the layout's "none", is a given role and must not fall back
    // to the kind's own.
    return FAccessibleRole >= 0 ? FAccessibleRole : KindAccessibleRole();
}

AnsiString TControl::KindAccessibleName() const {
    return CaptionWithoutAccessMark(Caption());
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::Invalidate() {
    // Before the form has a window there is nothing to repaint. FALSE asks for no erasing of the
    // background.
    if (FParent && FParent->Handle())
        InvalidateRect(FParent->Handle(), &FBounds, FALSE);
}

void TControl::ReadProperty(const TLayoutProperty& property) {
    const AnsiString& key = property.Key;
    // The four numbers are left, top, width and height. An align or dragmode value other than the
    // one tested below matches no branch, so it ends in TComponent::ReadProperty as an unknown
    // setting.
    if (key == "bounds")
        SetDesignBounds({property.Int(0), property.Int(1), property.Int(2), property.Int(3)});
    else if (key == "caption")
        SetCaption(property.Text());
    else if (key == "hint")
        Hint = property.Text();
    else if (key == "hidden")
        SetVisible(false);
    else if (key == "disabled")
        SetEnabled(false);
    else if (key == "align" && property.Text() == "client")
        Align = alClient;
    else if (key == "dragmode" && property.Text() == "automatic")
        DragMode = dmAutomatic;
    else if (key == "color")
        Color = ColorFromName(property.Text(), property.Line);
    else if (key == "accessiblename")
        FAccessibleName = property.Text();
    else if (key == "accessiblerole")
        FAccessibleRole = RoleFromName(property.Text(), property.Line);
    else if (key == "font") {
        TFont& font = OwnFont();
        font.Name = property.Text(0);
        font.Height = property.Int(1);
        font.Charset = CharsetFromName(property.Text(2), property.Line);
        font.Color = ColorFromName(property.Text(3), property.Line);
        font.Bold = property.Values.size() > 4 && property.Text(4) == "bold";
        font.Changed();
    } else
        TComponent::ReadProperty(property);
}

bool TControl::AssignEvent(const AnsiString& event, const TAnyEvent& handler) {
    // Only the member of the event's own kind is looked at; when that is empty the slot stays as
    // it was and the result is false.
    if (event == "OnClick")
        return TakeHandler(OnClick, handler.Notify);
    if (event == "OnMouseDown")
        return TakeHandler(OnMouseDown, handler.Mouse);
    if (event == "OnDragOver")
        return TakeHandler(OnDragOver, handler.DragOver);
    if (event == "OnEndDrag")
        return TakeHandler(OnEndDrag, handler.EndDrag);
    return TComponent::AssignEvent(event, handler);
}

void TGraphicControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TWinControl::CreateHandle() {
    const TCreateParams params = CreateParams();
    DWORD style = params.Style | WS_CHILD | WS_CLIPSIBLINGS;
    if (Visible())
        style |= WS_VISIBLE;
    if (!Enabled())
        style |= WS_DISABLED;
    if (TabStop)
        style |= WS_TABSTOP;
    HWND window = CreateWindowExA(params.ExStyle, params.ClassName, TControl::GetText().c_str(),
                                  style, Left(), Top(), Width(), CreateHeight(), Parent()->Handle(),
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window)
        throw Exception("The window of " + Name + " could not be created");
    FHandle.Reset(window);
    ServeAccessibleObject(window);
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle(Dpi())), FALSE);
    HandleCreated();
    UseColourMode(ColourMode());
}

void TWinControl::UseColourMode(TColourMode mode) {
    if (!Handle())
        return;
    ApplyTheme(mode, FDarkThemes);
    FDarkThemes = mode == TColourMode::Dark;
}

void TWinControl::ThemeWindow(HWND window, TControlKind kind, TColourMode mode, bool wasThemed) {
    const TControlTheme theme = ControlTheme(mode, kind);
    if (!window || (!theme.Own && !wasThemed))
        return;
    if (theme.Own)
        winsys::SetControlTheme(window, theme.AppName, theme.IdList);
    else
        winsys::SetControlTheme(window, nullptr, nullptr);
}

void TWinControl::DpiChanged() {
    // The font first: a control may size itself to its font, and the
    // bounds then set the size the layout asks for.
    if (Handle())
        SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle(Dpi())), FALSE);
    TControl::DpiChanged();
}

void TWinControl::Loaded() {
    // In a form without a window the control stays without one too. The last test keeps a second
    // call from making another window.
    if (Parent() && Parent()->Handle() && !Handle())
        CreateHandle();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    // The base call comes first because CreateHeight reads Height(), which must be the new value
    // by then.
    TControl::SetBounds(left, top, width, height);
    if (Handle())
        MoveWindow(Handle(), left, top, width, CreateHeight(), TRUE);
}

void TWinControl::SetVisible(bool visible) {
    TControl::SetVisible(visible);
    // SW_SHOWNA shows the window without activating it.
    if (Handle())
        ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::SetEnabled(bool enabled) {
    TControl::SetEnabled(enabled);
    if (Handle())
        EnableWindow(Handle(), enabled);
}

AnsiString TWinControl::GetText() const {
    // Once there is a window its text is the valid one: the user may have edited it since FText
    // was set.
    if (!Handle())
        return TControl::GetText();
    // The length may promise more than GetWindowTextA then copies.
    return ReadControlText(GetWindowTextLengthA(Handle()), [this](char* buffer, std::size_t size) {
        return static_cast<long long>(GetWindowTextA(Handle(), buffer, static_cast<int>(size)));
    });
}

void TWinControl::SetText(const AnsiString& text) {
    TControl::SetText(text);
    if (Handle())
        SetWindowTextA(Handle(), text.c_str());
}

AnsiString TWinControl::KindAccessibleName() const {
    if (const TControl* label = Parent() ? Parent()->LabelOf(*this) : nullptr)
        return label->AccessibleName();
    return TControl::KindAccessibleName();
}

bool TWinControl::ContainsWindow(HWND window) const {
    // IsChild is false for the window itself, hence the separate comparison; it is true for
    // descendants at any depth.
    return Handle() && window && (window == Handle() || IsChild(Handle(), window));
}

UINT TWinControl::DialogCode(const MSG* message) const {
    HWND focus = GetFocus();
    HWND asked = ContainsWindow(focus) ? focus : Handle();
    if (!asked)
        return 0;
    return static_cast<UINT>(SendMessageA(asked, WM_GETDLGCODE, message ? message->wParam : 0,
                                          reinterpret_cast<LPARAM>(message)));
}

bool TWinControl::Focused() const {
    return ContainsWindow(GetFocus());
}

bool TWinControl::CanFocus() const {
    // IsWindowVisible looks at the parents as well, so a control on a hidden form cannot take the
    // focus even when Visible() is true.
    return Handle() && IsWindowVisible(Handle()) && IsWindowEnabled(Handle());
}

void TWinControl::SetFocus() {
    // Without the :: the name would mean this method, not the system's function.
    if (Handle())
        ::SetFocus(Handle());
}

// Each class takes its own keys and hands the rest to its base, down to TComponent, which rejects
// what is left.
void TWinControl::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "taborder")
        TabOrder = property.Int();
    else if (property.Key == "notabstop")
        TabStop = false;
    else
        TControl::ReadProperty(property);
}
