/*
 * Creates the window behind a form, answers its messages and keeps the list of controls that stand
 * on it. CreateFormWindow hands the object to the system, StaticWndProc ties it to the window at
 * WM_NCCREATE, and WndProc then offers a message to a tracked menu, to the mouse routing and last
 * to its switch. Focus, default buttons and screen reader actions work from one list, FControls,
 * kept in order of insertion. A control must leave through RemoveControl, which also clears the
 * form's other pointers to it. ShowModal runs a nested message loop and leaves the undoing to
 * TModalScope.
 */
#include "classlib/Forms.h"

#include "classlib/AccessibleObject.h"
#include "classlib/Application.h"
#include "classlib/ColourMode.h"
#include "classlib/Exception.h"
#include "classlib/LayoutReader.h"
#include "classlib/Menus.h"
#include "winsys/ScreenDpi.h"
#include "classlib/StdCtrls.h"

#include <windowsx.h>

#include <algorithm>

namespace {

constexpr char FormClassName[] = "TovarunForm";

// Posted by PostDefaultAction: the control's index among the form's controls.
constexpr UINT WM_DEFAULTACTION = WM_APP + 0x3A0;

#ifndef WM_GETDPISCALEDSIZE
constexpr UINT WM_GETDPISCALEDSIZE = 0x02E4; // Windows 10 (1703) on
#endif

// The static is set by the first call, which registers the class; later calls return the same atom
// and ignore their argument. Application must exist by then, as its icon is read here.
ATOM RegisterFormClass(WNDPROC procedure) {
    static const ATOM atom = [procedure] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hIcon = Application->Icon();
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = FormClassName;
        return RegisterClassExA(&windowClass);
    }();
    return atom;
}

} // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    TabStop = false;
}

TForm::~TForm() {
    // A form deleted directly, not by its owner, still gets its OnDestroy.
    BeforeDestruction();
    // The controls go first, while the list that they leave still exists.
    DestroyComponents();
    FHints.Destroy();
    // With the pointer cleared, messages sent while the window is destroyed go to DefWindowProcA
    // and not to an object that is half gone.
    if (Handle())
        SetWindowLongPtrA(Handle(), GWLP_USERDATA, 0);
    DestroyHandle();
}

void TForm::MissingComponent(const char* name) const {
    throw Exception("The layout of " + Name + " has no component " + name + " of the kind needed");
}

// Neither style has WS_VISIBLE: the window is made hidden and appears with Show. WS_CLIPCHILDREN
// keeps the form's painting off the windowed controls.
TWinControl::TCreateParams TForm::CreateParams() const {
    if (BorderStyle == bsNone)
        return {FormClassName, WS_POPUP | WS_CLIPCHILDREN, WS_EX_APPWINDOW};
    return {FormClassName, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
            WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE};
}

// The client area is scaled first and the frame added after, since a frame does not grow in step
// with the layout. A 400 x 300 layout at 144 DPI has a client area of 600 x 450.
SIZE TForm::WindowSizeAt(int dpi) const {
    const TCreateParams params = CreateParams();
    const SIZE client{ScaleToDpi(FClientWidth, dpi), ScaleToDpi(FClientHeight, dpi)};
    return winsys::WindowSizeForClient(client, params.Style, params.ExStyle, dpi);
}

void TForm::CreateFormWindow() {
    RegisterFormClass(&TForm::StaticWndProc);
    const TCreateParams params = CreateParams();
    // Made for the system's DPI; the controls come later, at the DPI of the
    // monitor that the window then is on.
    FDpi = winsys::SystemDpi();
    FColourMode = SystemColourMode();
    const SIZE size = WindowSizeAt(FDpi);
    // A form made by another form stays above it; any other above the main form.
    HWND owner = nullptr;
    if (auto* ownerForm = dynamic_cast<TForm*>(Owner()); ownerForm && ownerForm->Handle())
        owner = ownerForm->Handle();
    else if (TForm* mainForm = Application->MainForm())
        owner = mainForm->Handle();
    // The window procedure takes the handle over at WM_NCCREATE.
    HWND window = CreateWindowExA(params.ExStyle, params.ClassName, TControl::GetText().c_str(),
                                  params.Style, CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy,
                                  owner, nullptr, GetModuleHandleA(nullptr), this);
    if (!window)
        throw Exception("The window of " + Name + " could not be created");
    // The system picks the place, which may be on a monitor with another DPI. The window is then
    // resized from the layout: a width of 400 made at 96 DPI becomes 600 at 144, plus the frame.
    if (const int windowDpi = winsys::WindowDpi(window); windowDpi != FDpi) {
        FDpi = windowDpi;
        const SIZE resized = WindowSizeAt(FDpi);
        SetWindowPos(window, nullptr, 0, 0, resized.cx, resized.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowTitleBarMode(false);
    HandleCreated();
}

// FDpi changes first, because ClientWidth, ClientHeight and Dpi, which the controls may ask while
// they are laid out below, are all answered from it.
void TForm::ChangeDpi(int dpi, const RECT& suggested) {
    FDpi = dpi;
    // The tooltip's tools have the old places: it is made again when needed.
    FHints.Destroy();
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (TControl* control : FControls) {
        control->DpiChanged();
        if (control->Align == alClient)
            control->SetBounds(0, 0, ClientWidth(), ClientHeight());
    }
    // Every control paints anew, its pictures chosen for the new DPI.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, find no form yet and get the
// default handling.
LRESULT CALLBACK TForm::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        // The handle is adopted before CreateWindowExA returns, because WndProc already runs for
        // the messages sent during creation and uses Handle().
        form->AdoptHandle(window);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window is gone (destroyed by the system, or creation failed).
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        form->ForgetHandle();
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // No exception may unwind into the system's code.
    try {
        return form->WndProc(message, wParam, lParam);
    } catch (...) {
        Application->HandleException();
        return 0;
    }
}

TForm* TForm::FromWindow(HWND window) {
    if (!window)
        return nullptr;
    // GA_ROOT climbs through parents but not owners, so a control leads to the form it stands on,
    // and a form owned by another form leads to itself.
    HWND root = GetAncestor(window, GA_ROOT);
    // A form window of another process (another Tovarun) holds that
    // process's pointer: never ours to follow.
    DWORD process = 0;
    if (!root || !GetWindowThreadProcessId(root, &process) || process != GetCurrentProcessId())
        return nullptr;
    // One byte more than the name and its null need, so that a longer name is not cut down to a
    // match. In 12 bytes "TovarunForms" would be read as "TovarunForm"; in 13 it stays whole and
    // differs.
    char className[sizeof FormClassName + 1] = {};
    if (!root || !GetClassNameA(root, className, sizeof className) ||
        lstrcmpA(className, FormClassName) != 0)
        return nullptr;
    return reinterpret_cast<TForm*>(GetWindowLongPtrA(root, GWLP_USERDATA));
}

// Returning early keeps a message from DefWindowProcA, while a break in the switch passes it on. A
// message taken by the menu or by RouteMouse does not reach the switch at all.
LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (FTrackingMenu) {
        LRESULT result = 0;
        if (FTrackingMenu->HandleMenuMessage(message, wParam, lParam, result))
            return result;
    }
    if (RouteMouse(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT fills the whole area
    case WM_COMMAND:
        // A control's notification has its window in lParam; a menu or accelerator command has 0
        // there and is ignored. The loop ends right after Notify, so it does not go on over a list
        // that the handler may have changed.
        for (TControl* control : FControls) {
            auto* windowed = dynamic_cast<TWinControl*>(control);
            if (windowed && lParam && windowed->Handle() == reinterpret_cast<HWND>(lParam)) {
                windowed->Notify(HIWORD(wParam));
                break;
            }
        }
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        // A result of 0 means that the system's own colours are wanted, so the message goes on to
        // the default handling.
        if (const LRESULT brush = ControlColours(message, reinterpret_cast<HDC>(wParam)))
            return brush;
        break;
    // The default handling would give the keyboard focus to the form's own window, undoing the
    // choice that Activated makes.
    case WM_ACTIVATE:
        Activated(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    // The default handling would destroy the window; Close hides it or ends the modal loop, so the
    // form can be shown again.
    case WM_CLOSE:
        Close();
        return 0;
    // The system uses the low four bits of wParam for itself, so they are masked off before the
    // comparison: 0xF100 to 0xF10F all count as SC_KEYMENU.
    case WM_SYSCOMMAND:
        // No form has a menu bar: Alt alone must not start a menu mode. Only
        // Alt+Space opens the system menu, of a form that has one.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam != VK_SPACE)
            return 0;
        break;
    case WM_SETCURSOR:
        if (ShowHint)
            FHints.MouseOver(Handle(), reinterpret_cast<HWND>(wParam), FControls, FDpi,
                             FColourMode);
        break; // the system sets the cursor
    case WM_SYSCHAR:
        return 0; // access keys are handled before dispatch; others must not beep
    // TRUE tells the system to use this size; it then comes back in the rectangle suggested with
    // WM_DPICHANGED.
    case WM_GETDPISCALEDSIZE: {
        // The size at the new DPI is the layout's, not the old size stretched.
        *reinterpret_cast<SIZE*>(lParam) = WindowSizeAt(static_cast<int>(wParam));
        return TRUE;
    }
    case WM_DPICHANGED:
        ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        SystemColoursChanged(message, wParam, lParam);
        break;
    case WM_GETOBJECT:
        if (const LRESULT object = AccessibleObjectResult(Handle(), wParam, lParam))
            return object;
        break;
    case WM_DEFAULTACTION:
        TakeDefaultAction(wParam);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(Handle(), message, wParam, lParam);
}

// On deactivation the focused control is remembered; when none has the focus, the earlier memory
// stays. On activation it gets the focus back.
void TForm::Activated(bool active) {
    if (!active) {
        if (TWinControl* focused = FocusedControl())
            FLastFocus = focused;
        return;
    }
    TWinControl* target = FLastFocus;
    // The remembered control may have been hidden or disabled meanwhile; then the first control in
    // tab order that can take the focus is chosen, or none.
    if (!target || !target->CanFocus()) {
        const auto order = TabOrderList();
        const auto first = std::find_if(order.begin(), order.end(),
                                        [](TWinControl* control) { return control->CanFocus(); });
        target = first == order.end() ? nullptr : *first;
    }
    if (target)
        target->SetFocus();
    UpdateDefaultButton();
}

void TForm::PlaceOnScreen() {
    HWND self = Handle();
    RECT window{};
    GetWindowRect(self, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // These metrics are those of the primary monitor. On a width of 1920, a window 600 wide goes
    // to x = (1920 - 600) / 2 = 660.
    if (Position == poScreenCenter) {
        const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
        SetWindowPos(self, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (Position == poMainFormCenter && Application->MainForm() &&
               Application->MainForm() != this) {
        RECT main{};
        GetWindowRect(Application->MainForm()->Handle(), &main);
        // A main form from 100 to 900 and a window 400 wide give 100 + (800 - 400) / 2 = 300. A
        // window 1000 wide gives 0, sticking out evenly on both sides.
        const int x = main.left + (main.right - main.left - width) / 2;
        const int y = main.top + (main.bottom - main.top - height) / 2;
        SetWindowPos(self, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(self, nullptr, Left(), Top(), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm::Show() {
    // Placed at the first showing alone, so a form that the user has moved comes back where it was
    // left.
    if (!FShown) {
        PlaceOnScreen();
        FShown = true;
    }
    ShowWindow(Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(Handle());
}

void TForm::Close() {
    // The early return matters: the window stays visible until TModalScope has enabled the others,
    // and the main form's check below is skipped.
    if (FModal) {
        ModalResult = mrCancel; // the modal loop ends and hides the form
        return;
    }
    ShowWindow(Handle(), SW_HIDE);
    if (Application->MainForm() == this)
        Application->Terminate();
}

namespace {

struct TEnabledSearch {
    HWND Except;
    std::vector<HWND> Found;
};

// A named callback: the 32-bit build needs the system's calling convention,
// which a lambda does not have.
BOOL CALLBACK CollectEnabled(HWND window, LPARAM data) noexcept {
    auto& search = *reinterpret_cast<TEnabledSearch*>(data);
    // No exception may unwind into the system's code: with no room for
    // another window the search stops, and those found so far are disabled.
    try {
        // Windows already disabled are left out, so they are not enabled by mistake afterwards.
        // With one modal form over another, the inner scope collects the outer form but not what
        // the outer scope had disabled.
        if (window != search.Except && IsWindowVisible(window) && IsWindowEnabled(window))
            search.Found.push_back(window);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// The visible, enabled top-level windows of this thread other than `except`.
std::vector<HWND> EnabledThreadWindows(HWND except) {
    TEnabledSearch search{except, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

} // namespace

// The state of one ShowModal: undone on every path out of it.
class TForm::TModalScope {
  public:
    explicit TModalScope(TForm& form)
        : FForm(form), FReturnTo(GetActiveWindow()),
          FDisabled(EnabledThreadWindows(form.Handle())) {
        for (HWND window : FDisabled)
            EnableWindow(window, FALSE);
        // A result left from an earlier showing would end the loop in ShowModal before it handled
        // a message.
        FForm.ModalResult = mrNone;
        FForm.FModal = true;
    }
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;
    ~TModalScope() {
        FForm.FModal = false;
        // Enabled before the form hides, so that the activation can go back.
        for (HWND window : FDisabled)
            if (IsWindow(window))
                EnableWindow(window, TRUE);
        if (FForm.Handle())
            ShowWindow(FForm.Handle(), SW_HIDE);
        // The activation goes back to the owner, else to what was active before.
        HWND owner = FForm.Handle() ? GetWindow(FForm.Handle(), GW_OWNER) : nullptr;
        // GetActiveWindow may have given null at the start, and either window may be hidden or
        // destroyed by now, hence the tests before the activation.
        HWND next = owner && IsWindowVisible(owner) ? owner : FReturnTo;
        if (next && next != FForm.Handle() && IsWindow(next) && IsWindowVisible(next))
            SetActiveWindow(next);
    }

  private:
    // Members are initialised in this order: the active window is noted and the list collected
    // before the constructor's body disables anything, which could move the activation.
    TForm& FForm;
    HWND FReturnTo;
    std::vector<HWND> FDisabled;
};

// The result is copied before the scope's destructor runs. When the application terminates with no
// result set, the loop ends too and mrNone is returned.
int TForm::ShowModal() {
    TModalScope modal(*this);
    Show();
    while (ModalResult == mrNone && !Application->Terminated())
        Application->HandleMessage();
    return ModalResult;
}

void TForm::DoCreate() {
    if (FCreated)
        return;
    if (OnCreate)
        OnCreate(this);
    // Set after the handler: if OnCreate raises, the form does not count as created and
    // BeforeDestruction will not raise OnDestroy.
    FCreated = true;
}

void TForm::BeforeDestruction() {
    if (!FCreated || FDestroying)
        return;
    // Set before the handler runs, so a second call, from the handler itself or later from the
    // destructor, does nothing.
    FDestroying = true;
    if (OnDestroy)
        RunGuarded([this] { OnDestroy(this); });
}

// The position matters: later controls are painted over earlier ones, equal tab orders keep this
// order, and PostDefaultAction sends the index.
void TForm::InsertControl(TControl* control) {
    FControls.push_back(control);
}

void TForm::RemoveControl(TControl* control) {
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    // A pointer left here would be called at the next mouse message. The control gets no
    // MouseLeave or CaptureLost on its way out.
    for (TGraphicControl** slot : {&FMouseControl, &FHotControl})
        if (*slot == control)
            *slot = nullptr;
    if (FLastFocus == control)
        FLastFocus = nullptr;
    if (FShownDefault == control)
        FShownDefault = nullptr;
}

std::vector<TWinControl*> TForm::TabOrderList() const {
    std::vector<TWinControl*> list;
    for (TControl* control : FControls) {
        auto* windowed = dynamic_cast<TWinControl*>(control);
        if (windowed && windowed->TabStop)
            list.push_back(windowed);
    }
    // As unsigned, a negative order becomes a huge number and sorts last: orders 2, -1, 0 come out
    // as 0, 2, -1. The stable sort leaves equal orders in creation order.
    std::stable_sort(list.begin(), list.end(), [](TWinControl* a, TWinControl* b) {
        return static_cast<unsigned>(a->TabOrder) < static_cast<unsigned>(b->TabOrder);
    });
    return list;
}

TButton* TForm::DefaultButton() const {
    for (TControl* control : FControls) {
        auto* button = dynamic_cast<TButton*>(control);
        if (button && button->Default)
            return button;
    }
    return nullptr;
}

TButton* TForm::CancelButton() const {
    for (TControl* control : FControls) {
        auto* button = dynamic_cast<TButton*>(control);
        if (button && button->Cancel)
            return button;
    }
    return nullptr;
}

const TControl* TForm::LabelOf(const TWinControl& control) const {
    for (TControl* candidate : FControls) {
        auto* label = dynamic_cast<TLabel*>(candidate);
        // Without the test for an empty name, a control with no name would match any label whose
        // FocusControl is empty.
        if (label && !control.Name.empty() && label->FocusControl == control.Name)
            return label;
    }
    return nullptr;
}

// A control whose role is 0 is left out, so an index into this list is not an index into
// FControls.
std::vector<TControl*> TForm::AccessibleElements() const {
    std::vector<TControl*> elements;
    for (TControl* control : FControls)
        if (dynamic_cast<TGraphicControl*>(control) && control->AccessibleRole() != 0)
            elements.push_back(control);
    return elements;
}

// An index is posted, not a pointer, since the list may change before the message is handled and
// an index can be checked against its size. A control that is not in the list posts nothing.
void TForm::PostDefaultAction(const TControl& control) {
    const auto found = std::find(FControls.begin(), FControls.end(), &control);
    if (found != FControls.end() && Handle())
        PostMessageA(Handle(), WM_DEFAULTACTION, static_cast<WPARAM>(found - FControls.begin()), 0);
}

void TForm::TakeDefaultAction(WPARAM index) {
    // What could be pressed when it was asked may be hidden or disabled by now.
    if (index >= FControls.size() || !IsWindowEnabled(Handle()))
        return;
    TControl* control = FControls[index];
    if (control->Visible() && control->Enabled())
        control->DoAccessibleDefaultAction();
}

TWinControl* TForm::FocusedControl() const {
    HWND focus = GetFocus();
    for (TControl* control : FControls) {
        auto* windowed = dynamic_cast<TWinControl*>(control);
        if (windowed && windowed->ContainsWindow(focus))
            return windowed;
    }
    return nullptr;
}

// With OK as the default, moving the focus to another button moves the mark there, and moving it
// on to an edit field brings the mark back to OK. An unchanged choice returns early, without
// touching either button.
void TForm::UpdateDefaultButton() {
    auto* focusedButton = dynamic_cast<TButton*>(FocusedControl());
    TButton* shown = focusedButton ? focusedButton : DefaultButton();
    if (shown == FShownDefault)
        return;
    if (FShownDefault)
        FShownDefault->ShowAsDefault(false);
    if (shown)
        shown->ShowAsDefault(true);
    FShownDefault = shown;
}

// The two client numbers are kept as the layout gives them, at 96 DPI, and scaled on use. A key,
// or a position value, that is not known here goes on to the base class.
void TForm::ReadProperty(const TLayoutProperty& property) {
    const AnsiString& key = property.Key;
    if (key == "client") {
        FClientWidth = property.Int(0);
        FClientHeight = property.Int(1);
    } else if (key == "border")
        BorderStyle = property.Text() == "none" ? bsNone : bsDialog;
    else if (key == "position" && property.Text() == "screencenter")
        Position = poScreenCenter;
    else if (key == "position" && property.Text() == "mainformcenter")
        Position = poMainFormCenter;
    else if (key == "showhint")
        ShowHint = true;
    else
        TWinControl::ReadProperty(property);
}

// The result is false when the handler given holds no function of the Notify kind, although the
// event's name was known.
bool TForm::AssignEvent(const AnsiString& event, const TAnyEvent& handler) {
    if (event == "OnCreate") {
        OnCreate = handler.Notify;
        return static_cast<bool>(OnCreate);
    }
    if (event == "OnDestroy") {
        OnDestroy = handler.Notify;
        return static_cast<bool>(OnDestroy);
    }
    return TWinControl::AssignEvent(event, handler);
}
