#pragma once
// What the program's accessible objects share: counting references, the
// system's standard object of their window behind IDispatch and whatever
// they leave to it, and the small forms of their answers.
#include "classlib/AnsiString.h"
#include "winsys/ComHandles.h"

#include <windows.h>

#include <oleacc.h>

// A text answer: S_FALSE and null for an empty text.
HRESULT AccessibleTextResult(const AnsiString& text, BSTR* out);
// A number answer (a role, a state, a child id).
HRESULT AccessibleNumberResult(LONG value, VARIANT* out);
VARIANT AccessibleChildId(LONG id);

// The answer to WM_GETOBJECT: for OBJID_CLIENT, the object that `create`
// makes of `window`; 0 (the system's answer then) for any other object, or
// when the object cannot be made.
LRESULT ClientObjectResult(HWND window, WPARAM wParam, LPARAM lParam,
                           IAccessible* (*create)(HWND window));

// No exception may unwind into the caller's COM code.
template <class Call> HRESULT AccessibleGuarded(Call call) noexcept {
    try {
        return call();
    } catch (...) {
        return E_FAIL;
    }
}

class TAccessibleBase : public IAccessible {
  public:
    TAccessibleBase(const TAccessibleBase&) = delete;
    TAccessibleBase& operator=(const TAccessibleBase&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: the standard object's.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

  protected:
    explicit TAccessibleBase(winsys::TComPtr<IAccessible> standard)
        : FStandard(std::move(standard)) {}
    virtual ~TAccessibleBase() = default;

    // The system's standard object of `window` (OBJID_CLIENT); null when it
    // cannot be made.
    static winsys::TComPtr<IAccessible> StandardObject(HWND window);

    winsys::TComPtr<IAccessible> FStandard;

  private:
    LONG FReferences = 1;
};
