#include "winsys/PlainSubclass.h"

namespace winsys {

namespace {

struct TSubclassRecord {
    WNDPROC Own;
    TSubclassHandler Handler; // null once detached
    void* Owner;
};

TSubclassRecord* RecordOf(HWND window) {
    return reinterpret_cast<TSubclassRecord*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT Dispatch(const TSubclassRecord& record, HWND window, UINT message, WPARAM wParam,
                 LPARAM lParam) {
    return record.Handler ? record.Handler(record.Owner, window, message, wParam, lParam)
                          : CallWindowProcW(record.Own, window, message, wParam, lParam);
}

LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TSubclassRecord* record = RecordOf(window);
    const LRESULT result = Dispatch(*record, window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window's last message: the record goes with it.
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record->Own));
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete record;
    }
    return result;
}

} // namespace

bool PlainSubclass(HWND window, TSubclassHandler handler, void* owner) {
    if (!window || !handler || GetWindowLongPtrW(window, GWLP_USERDATA) != 0)
        return false;
    auto* record = new TSubclassRecord{nullptr, handler, owner};
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
    // The wide call keeps the window a Unicode one.
    record->Own = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    if (!record->Own) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete record;
        return false;
    }
    return true;
}

void DetachPlainSubclass(HWND window) {
    // The record stays until the window goes: a subclass put on top of this
    // one later still passes its messages down here.
    if (TSubclassRecord* record = IsWindow(window) ? RecordOf(window) : nullptr) {
        record->Handler = nullptr;
        record->Owner = nullptr;
    }
}

LRESULT CallOwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const TSubclassRecord* record = RecordOf(window);
    return record ? CallWindowProcW(record->Own, window, message, wParam, lParam)
                  : DefWindowProcW(window, message, wParam, lParam);
}

} // namespace winsys
