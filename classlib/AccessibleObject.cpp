#include "classlib/AccessibleObject.h"

#include "classlib/AccessibleBase.h"
#include "classlib/AccessibleChildView.h"
#include "classlib/AccessibleElement.h"
#include "classlib/AccessibleNavigation.h"
#include "classlib/Forms.h"
#include "winsys/PlainSubclass.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The control that a window of a form stands for, found anew at every call:
// a screen reader may keep the object after the window has gone.
struct TSubject {
    // Null when no form is found for the window; the calls then fall back on the standard object.
    TForm* Form = nullptr;
    TWinControl* Control = nullptr; // the form itself for the form's window
    bool Inner = false;             // a window inside the control (a combo box's edit)
};

// Goes from the window to its form, then to the first windowed control that contains the window.
// Control equals Form just for the form's own window, which is what IsForm tests.
TSubject SubjectOf(HWND window) {
    TSubject subject;
    subject.Form = TForm::FromWindow(window);
    if (!subject.Form)
        return subject;
    if (subject.Form->Handle() == window) {
        subject.Control = subject.Form;
        return subject;
    }
    for (TControl* control : subject.Form->Controls()) {
        auto* windowed = dynamic_cast<TWinControl*>(control);
        if (windowed && windowed->ContainsWindow(window)) {
            subject.Control = windowed;
            // For a combo box's edit field, Handle() is the combo box's window and differs from
            // `window`, so Inner is true.
            subject.Inner = windowed->Handle() != window;
            break;
        }
    }
    return subject;
}

class TAccessibleWindow final : public TAccessibleBase {
  public:
    // The object of `window`; null when the system's standard one cannot be made.
    static IAccessible* Create(HWND window) {
        winsys::TComPtr<IAccessible> standard = StandardObject(window);
        return standard ? new TAccessibleWindow(window, std::move(standard)) : nullptr;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return AccessibleGuarded([&]() -> HRESULT {
            if (!parent)
                return E_POINTER;
            *parent = nullptr;
            // A window of the form is the child that the form's object lists
            // (and gives this object for), not a child of the system's objects.
            if (HWND form = FormAbove()) {
                *parent = Create(form);
                return *parent ? S_OK : E_FAIL;
            }
            return FStandard->get_accParent(parent);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return AccessibleGuarded([&]() -> HRESULT {
            if (!count)
                return E_POINTER;
            const TSubject subject = SubjectOf(FWindow);
            if (!IsForm(subject))
                return FStandard->get_accChildCount(count);
            *count = ChildCount(subject);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return AccessibleGuarded([&]() -> HRESULT {
            if (!object)
                return E_POINTER;
            *object = nullptr;
            const TSubject subject = SubjectOf(FWindow);
            if (!IsForm(subject) || child.vt != VT_I4 || child.lVal == CHILDID_SELF)
                return FStandard->get_accChild(child, object);
            if (HWND window = ChildWindow(child.lVal)) {
                *object = Create(window);
                return *object ? S_OK : E_FAIL;
            }
            // A simple element has no object of its own.
            return Element(subject, child.lVal) ? S_FALSE : E_INVALIDARG;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Property(
            child, [&](IAccessible& object, VARIANT id) { return object.get_accName(id, name); },
            // A window inside a control has the control's name.
            [&](const TControl& control, bool) {
                return AccessibleTextResult(control.AccessibleName(), name);
            },
            [&](const TAccessibleElement& element) {
                return AccessibleTextResult(element.Name, name);
            });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Property(
            child, [&](IAccessible& object, VARIANT id) { return object.get_accValue(id, value); },
            nullptr, [&](const TAccessibleElement&) { return AccessibleTextResult("", value); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Property(
            child,
            [&](IAccessible& object, VARIANT id) {
                return object.get_accDescription(id, description);
            },
            [&](const TControl& control, bool inner) -> HRESULT {
                if (inner || control.Hint.empty())
                    return FStandard->get_accDescription(AccessibleChildId(CHILDID_SELF),
                                                         description);
                return AccessibleTextResult(control.Hint, description);
            },
            [&](const TAccessibleElement& element) {
                return AccessibleTextResult(element.Description, description);
            });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return Property(
            child, [&](IAccessible& object, VARIANT id) { return object.get_accRole(id, role); },
            [&](const TControl& control, bool inner) -> HRESULT {
                const LONG own = control.AccessibleRole();
                // A window inside a control keeps its own role (an edit field's is text).
                if (inner || own == 0 || dynamic_cast<const TForm*>(&control))
                    return FStandard->get_accRole(AccessibleChildId(CHILDID_SELF), role);
                return AccessibleNumberResult(own, role);
            },
            [&](const TAccessibleElement& element) {
                return AccessibleNumberResult(element.Role, role);
            });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return Property(
            child, [&](IAccessible& object, VARIANT id) { return object.get_accState(id, state); },
            [&](const TControl& control, bool) -> HRESULT {
                const HRESULT result =
                    FStandard->get_accState(AccessibleChildId(CHILDID_SELF), state);
                if (FAILED(result) || !state)
                    return result;
                if (state->vt != VT_I4) {
                    state->vt = VT_I4;
                    state->lVal = 0;
                }
                // The system's object may not look at what the control decides.
                state->lVal |= AccessibleStateOf(control);
                return S_OK;
            },
            [&](const TAccessibleElement& element) {
                return AccessibleNumberResult(element.State, state);
            });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Property(
            child, [&](IAccessible& object, VARIANT id) { return object.get_accHelp(id, help); },
            nullptr, [&](const TAccessibleElement&) { return AccessibleTextResult("", help); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return Property(
            child,
            [&](IAccessible& object, VARIANT id) {
                return object.get_accHelpTopic(file, id, topic);
            },
            nullptr, [&](const TAccessibleElement&) -> HRESULT { return DISP_E_MEMBERNOTFOUND; });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return Property(
            child,
            [&](IAccessible& object, VARIANT id) {
                return object.get_accKeyboardShortcut(id, shortcut);
            },
            nullptr, [&](const TAccessibleElement&) { return AccessibleTextResult("", shortcut); });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return FStandard->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return FStandard->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Property(
            child,
            [&](IAccessible& object, VARIANT id) {
                return object.get_accDefaultAction(id, action);
            },
            nullptr,
            [&](const TAccessibleElement& element) {
                return AccessibleTextResult(element.DefaultAction, action);
            });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return Property(
            child, [&](IAccessible& object, VARIANT id) { return object.accSelect(flags, id); },
            nullptr, [&](const TAccessibleElement&) -> HRESULT { return DISP_E_MEMBERNOTFOUND; });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return Property(
            child,
            [&](IAccessible& object, VARIANT id) {
                return object.accLocation(left, top, width, height, id);
            },
            nullptr,
            [&](const TAccessibleElement& element) -> HRESULT {
                if (!left || !top || !width || !height)
                    return E_POINTER;
                POINT corner{element.Bounds.left, element.Bounds.top};
                ClientToScreen(FWindow, &corner);
                *left = corner.x;
                *top = corner.y;
                *width = element.Bounds.right - element.Bounds.left;
                *height = element.Bounds.bottom - element.Bounds.top;
                return S_OK;
            });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return AccessibleGuarded([&]() -> HRESULT {
            if (!end)
                return E_POINTER;
            end->vt = VT_EMPTY;
            if (start.vt != VT_I4)
                return E_INVALIDARG;
            const TSubject subject = SubjectOf(FWindow);
            if (IsForm(subject))
                return NavigateChildren(subject, direction, start.lVal, *end);
            // From a window of the form to its siblings: the form's children.
            HWND form = FormAbove();
            if (form && start.lVal == CHILDID_SELF && direction != NAVDIR_FIRSTCHILD &&
                direction != NAVDIR_LASTCHILD) {
                winsys::TComPtr<IAccessible> parent(Create(form));
                if (!parent)
                    return E_FAIL;
                return NavigateFromChildObject(*parent.Get(), IdOfChildWindow(form), direction,
                                               end);
            }
            return FStandard->accNavigate(direction, start, end);
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return AccessibleGuarded([&]() -> HRESULT {
            if (!child)
                return E_POINTER;
            const TSubject subject = SubjectOf(FWindow);
            if (!IsForm(subject))
                return FStandard->accHitTest(x, y, child);
            POINT point{x, y};
            ScreenToClient(FWindow, &point);
            RECT client{};
            GetClientRect(FWindow, &client);
            child->vt = VT_EMPTY;
            if (!PtInRect(&client, point))
                return S_FALSE;
            // Windowed controls lie above every control without a window.
            HWND window = ChildWindowFromPointEx(FWindow, point, CWP_SKIPINVISIBLE);
            if (window && window != FWindow) {
                child->pdispVal = Create(window);
                if (!child->pdispVal)
                    return E_FAIL;
                child->vt = VT_DISPATCH;
                return S_OK;
            }
            child->vt = VT_I4;
            child->lVal = ElementAt(subject, point);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return AccessibleGuarded([&]() -> HRESULT {
            const TSubject subject = SubjectOf(FWindow);
            if (IsForm(subject) && child.vt == VT_I4 && child.lVal != CHILDID_SELF &&
                !ChildWindow(child.lVal)) {
                const TControl* element = Element(subject, child.lVal);
                if (!element)
                    return E_INVALIDARG;
                if (element->AccessibleDefaultAction().empty())
                    return DISP_E_MEMBERNOTFOUND;
                // Returns at once: the action may open a modal window.
                subject.Form->PostDefaultAction(*element);
                return S_OK;
            }
            return Forwarded(child, [&](IAccessible& object, VARIANT id) {
                return object.accDoDefaultAction(id);
            });
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return FStandard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return FStandard->put_accValue(child, value);
    }

  private:
    using TStandardCall = std::function<HRESULT(IAccessible& object, VARIANT id)>;
    using TControlCall = std::function<HRESULT(const TControl& control, bool inner)>;
    using TElementCall = std::function<HRESULT(const TAccessibleElement& element)>;

    TAccessibleWindow(HWND window, winsys::TComPtr<IAccessible> standard)
        : TAccessibleBase(std::move(standard)), FWindow(window) {}

    // The test for a null Form matters: without it, a window with no form would pass, as both
    // pointers are null.
    static bool IsForm(const TSubject& subject) {
        return subject.Form && subject.Control == subject.Form;
    }

    // The form's child windows, as the system's object lists them (in
    // z-order); the elements follow them.
    std::vector<HWND> ChildWindows() const { return ChildWindowsOf(FWindow); }
    static std::vector<HWND> ChildWindowsOf(HWND form) {
        std::vector<HWND> windows;
        for (HWND window = GetWindow(form, GW_CHILD); window;
             window = GetWindow(window, GW_HWNDNEXT))
            windows.push_back(window);
        return windows;
    }
    // The form's window when this window is one of its child windows, else null.
    HWND FormAbove() const {
        const TSubject subject = SubjectOf(FWindow);
        if (!subject.Form || subject.Form->Handle() == FWindow ||
            GetAncestor(FWindow, GA_PARENT) != subject.Form->Handle())
            return nullptr;
        return subject.Form->Handle();
    }
    // This window's child id among the children of the form's object.
    LONG IdOfChildWindow(HWND form) const {
        const std::vector<HWND> windows = ChildWindowsOf(form);
        const auto found = std::find(windows.begin(), windows.end(), FWindow);
        return found == windows.end() ? CHILDID_SELF
                                      : static_cast<LONG>(found - windows.begin()) + 1;
    }
    HWND ChildWindow(LONG id) const {
        const std::vector<HWND> windows = ChildWindows();
        return id >= 1 && static_cast<size_t>(id) <= windows.size()
                   ? windows[static_cast<size_t>(id - 1)]
                   : nullptr;
    }
    const TControl* Element(const TSubject& subject, LONG id) const {
        const auto first = static_cast<LONG>(ChildWindows().size()) + 1;
        const std::vector<TControl*> elements = subject.Form->AccessibleElements();
        const LONG index = id - first;
        return index >= 0 && static_cast<size_t>(index) < elements.size()
                   ? elements[static_cast<size_t>(index)]
                   : nullptr;
    }
    // The element at a point of the client area (the one painted last lies
    // on top); CHILDID_SELF for none.
    LONG ElementAt(const TSubject& subject, POINT point) const {
        const std::vector<TControl*> elements = subject.Form->AccessibleElements();
        const auto first = static_cast<LONG>(ChildWindows().size()) + 1;
        for (size_t index = elements.size(); index-- > 0;) {
            const RECT bounds = elements[index]->BoundsRect();
            if (elements[index]->Visible() && PtInRect(&bounds, point))
                return first + static_cast<LONG>(index);
        }
        return CHILDID_SELF;
    }

    LONG ChildCount(const TSubject& subject) const {
        return static_cast<LONG>(ChildWindows().size() + subject.Form->AccessibleElements().size());
    }
    // Where each child lies on the screen; empty for one that is not shown.
    std::vector<RECT> ChildBounds(const TSubject& subject) const {
        std::vector<RECT> bounds;
        for (HWND window : ChildWindows()) {
            RECT place{};
            if (IsWindowVisible(window))
                GetWindowRect(window, &place);
            bounds.push_back(place);
        }
        for (const TControl* element : subject.Form->AccessibleElements()) {
            RECT place{};
            if (element->Visible()) {
                place = element->BoundsRect();
                MapWindowPoints(FWindow, nullptr, reinterpret_cast<POINT*>(&place), 2);
            }
            bounds.push_back(place);
        }
        return bounds;
    }

    // The form's answer: every child it lists, windows and elements alike,
    // in its order or by their places on the screen.
    HRESULT NavigateChildren(const TSubject& subject, long direction, LONG start,
                             VARIANT& end) const {
        const LONG count = ChildCount(subject);
        if (start != CHILDID_SELF && (start < 1 || start > count))
            return E_INVALIDARG;
        if (start == CHILDID_SELF && direction != NAVDIR_FIRSTCHILD &&
            direction != NAVDIR_LASTCHILD)
            return FStandard->accNavigate(direction, AccessibleChildId(start), &end);
        if (start != CHILDID_SELF &&
            (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)) {
            // A child window answers for its own children; an element has none.
            HWND window = ChildWindow(start);
            if (!window)
                return S_FALSE;
            winsys::TComPtr<IAccessible> child(Create(window));
            if (!child)
                return E_FAIL;
            return child->accNavigate(direction, AccessibleChildId(CHILDID_SELF), &end);
        }
        LONG target = 0;
        switch (direction) {
        case NAVDIR_NEXT:
        case NAVDIR_PREVIOUS:
        case NAVDIR_FIRSTCHILD:
        case NAVDIR_LASTCHILD:
            target = AccessibleNeighbourInOrder(direction, start, count);
            break;
        case NAVDIR_UP:
        case NAVDIR_DOWN:
        case NAVDIR_LEFT:
        case NAVDIR_RIGHT:
            target = AccessibleNeighbourOnScreen(direction, start, ChildBounds(subject));
            break;
        default:
            return E_INVALIDARG;
        }
        return target ? ChildResult(target, end) : S_FALSE;
    }
    // A child as accNavigate and accHitTest give it: a child window as its
    // object, an element by its id.
    HRESULT ChildResult(LONG id, VARIANT& out) const {
        if (HWND window = ChildWindow(id)) {
            out.pdispVal = Create(window);
            if (!out.pdispVal)
                return E_FAIL;
            out.vt = VT_DISPATCH;
            return S_OK;
        }
        return AccessibleNumberResult(id, &out);
    }

    // A call about a child window goes to that window's own object.
    HRESULT Forwarded(VARIANT child, const TStandardCall& call) const {
        const TSubject subject = SubjectOf(FWindow);
        if (IsForm(subject) && child.vt == VT_I4 && child.lVal != CHILDID_SELF)
            if (HWND window = ChildWindow(child.lVal)) {
                winsys::TComPtr<IAccessible> object(Create(window));
                if (!object)
                    return E_FAIL;
                return call(*object.Get(), AccessibleChildId(CHILDID_SELF));
            }
        return call(*FStandard.Get(), child);
    }

    // A property: of the object itself from `own` (null: the system's), of
    // a child window from its object, of an element from `element`.
    HRESULT Property(VARIANT child, const TStandardCall& standard, const TControlCall& own,
                     const TElementCall& element) const {
        return AccessibleGuarded([&]() -> HRESULT {
            if (child.vt != VT_I4)
                return E_INVALIDARG;
            const TSubject subject = SubjectOf(FWindow);
            if (child.lVal == CHILDID_SELF) {
                if (own && subject.Control)
                    return own(*subject.Control, subject.Inner);
                return standard(*FStandard.Get(), child);
            }
            if (IsForm(subject) && !ChildWindow(child.lVal)) {
                const TControl* control = Element(subject, child.lVal);
                if (!control)
                    return E_INVALIDARG;
                return element(AccessibleElementOf(*control));
            }
            return Forwarded(child, standard);
        });
    }

    HWND FWindow;
};

// Serves the window's object; every other message goes to the control.
LRESULT ServingHandler(void*, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT)
        if (const LRESULT object = AccessibleObjectResult(window, wParam, lParam))
            return object;
    return winsys::CallOwnProcedure(window, message, wParam, lParam);
}

} // namespace

LRESULT AccessibleObjectResult(HWND window, WPARAM wParam, LPARAM lParam) {
    return ClientObjectResult(window, wParam, lParam, &TAccessibleWindow::Create);
}

void ServeAccessibleObject(HWND window) {
    // The window is the control's and goes with it: nothing to take back.
    winsys::PlainSubclass(window, &ServingHandler, nullptr);
}
