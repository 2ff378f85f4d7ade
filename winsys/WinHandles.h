// Small owning holders for Win32 handles: each closes its handle exactly once,
// cannot be copied, and can be moved.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace winsys {

// Traits give Close(handle) and may give Invalid(), the value that means "no
// handle" (null unless they say otherwise).
template <class Traits, class Handle> constexpr Handle InvalidValueOf(...) {
    return Handle();
}
template <class Traits, class Handle> constexpr Handle InvalidValueOf(decltype(&Traits::Invalid)) {
    return Traits::Invalid();
}

template <class Handle, class Traits> class TUniqueHandle {
    static Handle Invalid() { return InvalidValueOf<Traits, Handle>(nullptr); }

  public:
    TUniqueHandle() = default;
    explicit TUniqueHandle(Handle handle) : FHandle(handle) {}
    TUniqueHandle(const TUniqueHandle&) = delete;
    TUniqueHandle& operator=(const TUniqueHandle&) = delete;
    TUniqueHandle(TUniqueHandle&& other) noexcept : FHandle(other.Release()) {}
    TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~TUniqueHandle() { Reset(); }

    Handle Get() const { return FHandle; }
    explicit operator bool() const { return FHandle != Invalid(); }
    Handle Release() { return std::exchange(FHandle, Invalid()); }
    void Reset(Handle handle) {
        if (FHandle != Invalid())
            Traits::Close(FHandle);
        FHandle = handle;
    }
    void Reset() { Reset(Invalid()); }
    // For a function that hands out a new handle through a pointer: frees the
    // old one first.
    Handle* Out() {
        Reset();
        return &FHandle;
    }

  private:
    Handle FHandle = Invalid();
};

struct TKernelTraits {
    static void Close(HANDLE h) { CloseHandle(h); }
};
// CreateFile reports failure by INVALID_HANDLE_VALUE, not by null.
struct TFileTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
// A search of FindFirstFile: ended by FindClose, failure is INVALID_HANDLE_VALUE.
struct TFindTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { FindClose(h); }
};
// An opened registry key; the predefined roots (HKEY_CLASSES_ROOT, ...) are
// never put in one.
struct TRegKeyTraits {
    static void Close(HKEY h) { RegCloseKey(h); }
};
struct TGdiTraits {
    static void Close(HGDIOBJ h) { DeleteObject(h); }
};
struct TWindowTraits {
    static void Close(HWND h) { DestroyWindow(h); }
};
struct TMenuTraits {
    static void Close(HMENU h) { DestroyMenu(h); }
};
struct TImageListTraits {
    static void Close(HIMAGELIST h) { ImageList_Destroy(h); }
};
struct TMemoryDcTraits {
    static void Close(HDC h) { DeleteDC(h); }
};
// An icon of the program's own (not one loaded with LR_SHARED).
struct TIconTraits {
    static void Close(HICON h) { DestroyIcon(h); }
};

using TKernelHandle = TUniqueHandle<HANDLE, TKernelTraits>;
using TFileHandle = TUniqueHandle<HANDLE, TFileTraits>;
using TFindHandle = TUniqueHandle<HANDLE, TFindTraits>;
using TRegKey = TUniqueHandle<HKEY, TRegKeyTraits>;
using TGdiFont = TUniqueHandle<HFONT, TGdiTraits>;
using TGdiBitmap = TUniqueHandle<HBITMAP, TGdiTraits>;
using TGdiBrush = TUniqueHandle<HBRUSH, TGdiTraits>;
using TGdiPen = TUniqueHandle<HPEN, TGdiTraits>;
using TWindowHandle = TUniqueHandle<HWND, TWindowTraits>;
using TMenuHandle = TUniqueHandle<HMENU, TMenuTraits>;
using TImageListHandle = TUniqueHandle<HIMAGELIST, TImageListTraits>;
using TMemoryDc = TUniqueHandle<HDC, TMemoryDcTraits>;
using TIconHandle = TUniqueHandle<HICON, TIconTraits>;

// Selects a GDI object into a device context for one scope.
class TSelectObject {
  public:
    TSelectObject(HDC dc, HGDIOBJ object) : FDc(dc), FOld(SelectObject(dc, object)) {}
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;
    ~TSelectObject() { SelectObject(FDc, FOld); }

  private:
    HDC FDc;
    HGDIOBJ FOld;
};

// Saves a device context's state (clip region, origin, selections) for one scope.
class TSavedDc {
  public:
    explicit TSavedDc(HDC dc) : FDc(dc), FState(SaveDC(dc)) {}
    TSavedDc(const TSavedDc&) = delete;
    TSavedDc& operator=(const TSavedDc&) = delete;
    ~TSavedDc() { RestoreDC(FDc, FState); }

  private:
    HDC FDc;
    int FState;
};

// BeginPaint / EndPaint for one WM_PAINT.
class TPaintScope {
  public:
    explicit TPaintScope(HWND window) : FWindow(window) { FDc = BeginPaint(window, &FPaint); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;
    ~TPaintScope() { EndPaint(FWindow, &FPaint); }
    HDC Dc() const { return FDc; }
    const RECT& Area() const { return FPaint.rcPaint; }

  private:
    HWND FWindow;
    PAINTSTRUCT FPaint{};
    HDC FDc;
};

// A screen-compatible device context released on scope exit.
class TWindowDc {
  public:
    explicit TWindowDc(HWND window) : FWindow(window), FDc(GetDC(window)) {}
    TWindowDc(const TWindowDc&) = delete;
    TWindowDc& operator=(const TWindowDc&) = delete;
    ~TWindowDc() { ReleaseDC(FWindow, FDc); }
    HDC Dc() const { return FDc; }

  private:
    HWND FWindow;
    HDC FDc;
};

} // namespace winsys
