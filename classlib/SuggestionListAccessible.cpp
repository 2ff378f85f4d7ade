#include "classlib/SuggestionListAccessible.h"

#include "classlib/AccessibleBase.h"
#include "classlib/AccessibleNavigation.h"
#include "classlib/SuggestionList.h"
#include "winsys/DelayLoad.h"

#include <string>

namespace {

// The name that the list itself goes by.
const wchar_t kListName[] = L"Suggestions";

BSTR NewText(const std::wstring& text) {
    return delayed::SysAllocString(text.c_str());
}

class TSuggestionListObject final : public TAccessibleBase {
  public:
    // The object of `list`; null when the system's standard one cannot be made.
    static IAccessible* Create(HWND list) {
        winsys::TComPtr<IAccessible> standard = StandardObject(list);
        return standard ? new TSuggestionListObject(list, std::move(standard)) : nullptr;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return FStandard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count)
            return E_POINTER;
        *count = Count();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // A row is a simple element: it has no object of its own.
        return IsRow(child) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return AccessibleGuarded([&]() -> HRESULT {
            if (!name)
                return E_POINTER;
            *name = nullptr;
            if (IsSelf(child))
                *name = NewText(kListName);
            else if (IsRow(child))
                *name = NewText(RowText(child.lVal - 1));
            else
                return E_INVALIDARG;
            return *name ? S_OK : E_OUTOFMEMORY;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return NoText(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        // A row's description is the note painted after it: where a program was found.
        return AccessibleGuarded([&]() -> HRESULT {
            if (!description)
                return E_POINTER;
            const std::wstring note =
                IsRow(child) ? TSuggestionList::NoteOfRow(FList, child.lVal - 1) : std::wstring();
            if (note.empty())
                return NoText(child, description);
            *description = NewText(note);
            return *description ? S_OK : E_OUTOFMEMORY;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (IsSelf(child))
            return AccessibleNumberResult(ROLE_SYSTEM_LIST, role);
        return IsRow(child) ? AccessibleNumberResult(ROLE_SYSTEM_LISTITEM, role) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const LONG shown = IsWindowVisible(FList) ? 0 : STATE_SYSTEM_INVISIBLE;
        if (IsSelf(child))
            return AccessibleNumberResult(shown, state);
        if (!IsRow(child))
            return E_INVALIDARG;
        const int row = child.lVal - 1;
        LONG bits = shown | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        if (row == HighlightedRow())
            bits |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
        if (!RowInView(row))
            bits |= STATE_SYSTEM_OFFSCREEN;
        return AccessibleNumberResult(bits, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return NoText(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (file)
            *file = nullptr;
        if (topic)
            *topic = 0;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return NoText(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return HighlightedResult(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return HighlightedResult(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        // A row is taken with Enter in the field, or a click.
        return NoText(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        if (IsSelf(child))
            return FStandard->accLocation(left, top, width, height, child);
        if (!left || !top || !width || !height)
            return E_POINTER;
        RECT place{};
        if (!IsRow(child) ||
            SendMessageW(FList, LB_GETITEMRECT, static_cast<WPARAM>(child.lVal - 1),
                         reinterpret_cast<LPARAM>(&place)) == LB_ERR)
            return E_INVALIDARG;
        MapWindowPoints(FList, nullptr, reinterpret_cast<POINT*>(&place), 2);
        *left = place.left;
        *top = place.top;
        *width = place.right - place.left;
        *height = place.bottom - place.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (!end)
            return E_POINTER;
        end->vt = VT_EMPTY;
        if (IsSelf(start) && direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD)
            return FStandard->accNavigate(direction, start, end);
        if (!IsSelf(start) && !IsRow(start))
            return E_INVALIDARG;
        // The rows stand one below the other.
        if (direction == NAVDIR_DOWN)
            direction = NAVDIR_NEXT;
        else if (direction == NAVDIR_UP)
            direction = NAVDIR_PREVIOUS;
        const LONG target = AccessibleNeighbourInOrder(direction, start.lVal, Count());
        return target ? AccessibleNumberResult(target, end) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        if (!child)
            return E_POINTER;
        child->vt = VT_EMPTY;
        POINT point{x, y};
        ScreenToClient(FList, &point);
        RECT client{};
        GetClientRect(FList, &client);
        if (!IsWindowVisible(FList) || !PtInRect(&client, point))
            return S_FALSE;
        // Low word: the row nearest to the point; high word: 1 when outside every row.
        const auto hit = SendMessageW(FList, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
        const bool onRow = !HIWORD(hit) && static_cast<LONG>(LOWORD(hit)) < Count();
        return AccessibleNumberResult(onRow ? static_cast<LONG>(LOWORD(hit)) + 1 : CHILDID_SELF,
                                      child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    TSuggestionListObject(HWND list, winsys::TComPtr<IAccessible> standard)
        : TAccessibleBase(std::move(standard)), FList(list) {}

    LONG Count() const {
        const auto count = SendMessageW(FList, LB_GETCOUNT, 0, 0);
        return count > 0 ? static_cast<LONG>(count) : 0;
    }
    static bool IsSelf(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    bool IsRow(const VARIANT& child) const {
        return child.vt == VT_I4 && child.lVal >= 1 && child.lVal <= Count();
    }
    // -1 when no row is highlighted, or the list is not shown.
    int HighlightedRow() const {
        if (!IsWindowVisible(FList))
            return -1;
        return static_cast<int>(SendMessageW(FList, LB_GETCURSEL, 0, 0));
    }
    bool RowInView(int row) const {
        RECT place{}, client{}, seen{};
        GetClientRect(FList, &client);
        return SendMessageW(FList, LB_GETITEMRECT, static_cast<WPARAM>(row),
                            reinterpret_cast<LPARAM>(&place)) != LB_ERR &&
               IntersectRect(&seen, &place, &client);
    }
    std::wstring RowText(int row) const {
        const auto length = SendMessageW(FList, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
        std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        const auto copied = SendMessageW(FList, LB_GETTEXT, static_cast<WPARAM>(row),
                                         reinterpret_cast<LPARAM>(&text[0]));
        text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
        return text;
    }
    HRESULT HighlightedResult(VARIANT* out) const {
        if (!out)
            return E_POINTER;
        const int row = HighlightedRow();
        if (row < 0) {
            out->vt = VT_EMPTY;
            return S_FALSE;
        }
        return AccessibleNumberResult(row + 1, out);
    }
    // The answer for a text that neither the list nor a row has.
    HRESULT NoText(const VARIANT& child, BSTR* out) const {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return IsSelf(child) || IsRow(child) ? S_FALSE : E_INVALIDARG;
    }

    HWND FList;
};

} // namespace

LRESULT SuggestionListObjectResult(HWND list, WPARAM wParam, LPARAM lParam) {
    return ClientObjectResult(list, wParam, lParam, &TSuggestionListObject::Create);
}

void AnnounceHighlightedRow(HWND list, int row) {
    // Child ids count the rows from 1.
    NotifyWinEvent(EVENT_OBJECT_FOCUS, list, OBJID_CLIENT, row + 1);
    NotifyWinEvent(EVENT_OBJECT_SELECTION, list, OBJID_CLIENT, row + 1);
}

void AnnounceFocusInField(HWND field) {
    HWND focus = GetFocus();
    if (focus && field && (focus == field || IsChild(field, focus)))
        NotifyWinEvent(EVENT_OBJECT_FOCUS, focus, OBJID_CLIENT, CHILDID_SELF);
}
