#include "classlib/AccessibleBase.h"

#include "winsys/DelayLoad.h"
#include "winsys/WideText.h"

HRESULT AccessibleTextResult(const AnsiString& text, BSTR* out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = delayed::SysAllocString(WideText(text).c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT AccessibleNumberResult(LONG value, VARIANT* out) {
    if (!out)
        return E_POINTER;
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

VARIANT AccessibleChildId(LONG id) {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

LRESULT ClientObjectResult(HWND window, WPARAM wParam, LPARAM lParam,
                           IAccessible* (*create)(HWND window)) {
    // The object id travels in the low 32 bits, sign and all.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
        return 0;
    try {
        winsys::TComPtr<IAccessible> object(create(window));
        if (!object)
            return 0;
        // The result holds a reference of its own.
        const LRESULT result = delayed::LresultFromObject(IID_IAccessible, wParam, object.Get());
        return result > 0 ? result : 0;
    } catch (...) {
        // Without oleacc the system's answer stands.
        return 0;
    }
}

HRESULT STDMETHODCALLTYPE TAccessibleBase::QueryInterface(REFIID id, void** object) {
    if (!object)
        return E_POINTER;
    if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TAccessibleBase::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&FReferences));
}

ULONG STDMETHODCALLTYPE TAccessibleBase::Release() {
    const LONG left = InterlockedDecrement(&FReferences);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE TAccessibleBase::GetTypeInfoCount(UINT* count) {
    return FStandard->GetTypeInfoCount(count);
}

HRESULT STDMETHODCALLTYPE TAccessibleBase::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
    return FStandard->GetTypeInfo(index, locale, info);
}

HRESULT STDMETHODCALLTYPE TAccessibleBase::GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count,
                                                         LCID locale, DISPID* ids) {
    return FStandard->GetIDsOfNames(id, names, count, locale, ids);
}

HRESULT STDMETHODCALLTYPE TAccessibleBase::Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                                  DISPPARAMS* params, VARIANT* result,
                                                  EXCEPINFO* exception, UINT* argumentError) {
    return FStandard->Invoke(member, id, locale, flags, params, result, exception, argumentError);
}

winsys::TComPtr<IAccessible> TAccessibleBase::StandardObject(HWND window) {
    winsys::TComPtr<IAccessible> standard;
    if (FAILED(delayed::CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                                  standard.Out())))
        standard.Reset();
    return standard;
}
