#include "classlib/AccessibleChildView.h"

#include "classlib/AccessibleBase.h"

namespace {

class TAccessibleChildView final : public TAccessibleBase {
  public:
    // Holds a reference to `parent`, whose IDispatch it answers with too.
    TAccessibleChildView(IAccessible& parent, LONG id)
        : TAccessibleBase(Referenced(parent)), FId(id) {}

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent)
            return E_POINTER;
        *parent = Parent();
        Parent()->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return IsSelf(child) ? Parent()->get_accName(Id(), name) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return IsSelf(child) ? Parent()->get_accValue(Id(), value) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return IsSelf(child) ? Parent()->get_accDescription(Id(), description) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return IsSelf(child) ? Parent()->get_accRole(Id(), role) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return IsSelf(child) ? Parent()->get_accState(Id(), state) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return IsSelf(child) ? Parent()->get_accHelp(Id(), help) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return IsSelf(child) ? Parent()->get_accHelpTopic(file, Id(), topic) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return IsSelf(child) ? Parent()->get_accKeyboardShortcut(Id(), shortcut) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return Nothing(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return Nothing(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return IsSelf(child) ? Parent()->get_accDefaultAction(Id(), action) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return IsSelf(child) ? Parent()->accSelect(flags, Id()) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return IsSelf(child) ? Parent()->accLocation(left, top, width, height, Id()) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (!end)
            return E_POINTER;
        end->vt = VT_EMPTY;
        if (!IsSelf(start))
            return E_INVALIDARG;
        if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)
            return S_FALSE; // a simple child has none
        return NavigateFromChildObject(*Parent(), FId, direction, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        if (!child)
            return E_POINTER;
        VARIANT hit{};
        const HRESULT result = Parent()->accHitTest(x, y, &hit);
        const bool here = result == S_OK && hit.vt == VT_I4 && hit.lVal == FId;
        if (hit.vt == VT_DISPATCH && hit.pdispVal)
            hit.pdispVal->Release();
        if (!here) {
            child->vt = VT_EMPTY;
            return FAILED(result) ? result : S_FALSE;
        }
        return AccessibleNumberResult(CHILDID_SELF, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return IsSelf(child) ? Parent()->accDoDefaultAction(Id()) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return IsSelf(child) ? Parent()->put_accName(Id(), name) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return IsSelf(child) ? Parent()->put_accValue(Id(), value) : E_INVALIDARG;
    }

  private:
    static winsys::TComPtr<IAccessible> Referenced(IAccessible& parent) {
        parent.AddRef();
        return winsys::TComPtr<IAccessible>(&parent);
    }
    IAccessible* Parent() const { return FStandard.Get(); }
    VARIANT Id() const { return AccessibleChildId(FId); }
    static bool IsSelf(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    static HRESULT Nothing(VARIANT* out) {
        if (!out)
            return E_POINTER;
        out->vt = VT_EMPTY;
        return S_FALSE;
    }

    LONG FId;
};

} // namespace

HRESULT NavigateFromChildObject(IAccessible& parent, LONG id, long direction, VARIANT* end) {
    if (!end)
        return E_POINTER;
    end->vt = VT_EMPTY;
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    const HRESULT result = parent.accNavigate(direction, AccessibleChildId(id), end);
    if (result != S_OK || end->vt != VT_I4 || end->lVal == CHILDID_SELF)
        return result;
    // A child id would name a child of the object asked, not of its parent.
    return AccessibleGuarded([&]() -> HRESULT {
        end->pdispVal = new TAccessibleChildView(parent, end->lVal);
        end->vt = VT_DISPATCH;
        return S_OK;
    });
}
