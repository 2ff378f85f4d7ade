// Small owning holders for Win32 handles: each closes its handle exactly once,
// cannot be copied, and can be moved.
#pragma once

#include "classlib/DelayLoad.h"

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <utility>

namespace classlib {

// Owns one handle and leaves the way of closing it to the static Traits::Close. Empty means equal
// to Handle(), which is null for the handle types here; INVALID_HANDLE_VALUE would therefore count
// as held.
template <class Handle, class Traits> class TUniqueHandle {
  public:
    TUniqueHandle() = default;
    explicit TUniqueHandle(Handle handle) : FHandle(handle) {}
    TUniqueHandle(const TUniqueHandle&) = delete;
    TUniqueHandle& operator=(const TUniqueHandle&) = delete;
    // Release empties the source, so its destructor closes nothing.
    TUniqueHandle(TUniqueHandle&& other) noexcept : FHandle(other.Release()) {}
    // The source is emptied before Reset runs, so moving a holder onto itself finds nothing to
    // close and puts the handle back.
    TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~TUniqueHandle() { Reset(); }

    Handle Get() const { return FHandle; }
    explicit operator bool() const { return FHandle != Handle(); }
    // Gives the handle up without closing it; from here on the caller must do so.
    Handle Release() { return std::exchange(FHandle, Handle()); }
    // Closes the old handle before storing the new one, so never pass the handle already held.
    // Get() still returns the old value while Close runs, which a window procedure called by
    // DestroyWindow can observe.
    void Reset(Handle handle = Handle()) {
        if (FHandle != Handle())
            Traits::Close(FHandle);
        FHandle = handle;
    }

  private:
    Handle FHandle = Handle();
};

struct TKernelTraits {
    static void Close(HANDLE h) { CloseHandle(h); }
};
struct TGdiTraits {
    static void Close(HGDIOBJ h) { DeleteObject(h); }
};
// DestroyWindow works only on the thread that created the window, so the holder must be reset or
// destroyed there.
struct TWindowTraits {
    static void Close(HWND h) { DestroyWindow(h); }
};
struct TMenuTraits {
    static void Close(HMENU h) { DestroyMenu(h); }
};
struct TImageListTraits {
    static void Close(HIMAGELIST h) { ImageList_Destroy(h); }
};
struct TPidlTraits {
    static void Close(LPITEMIDLIST h) { delayed::CoTaskMemFree(h); }
};
// For contexts made with CreateCompatibleDC or CreateDC; one from GetDC goes back through
// ReleaseDC, as in TWindowDc.
struct TMemoryDcTraits {
    static void Close(HDC h) { DeleteDC(h); }
};

using TKernelHandle = TUniqueHandle<HANDLE, TKernelTraits>;
using TGdiFont = TUniqueHandle<HFONT, TGdiTraits>;
using TGdiBitmap = TUniqueHandle<HBITMAP, TGdiTraits>;
using TGdiBrush = TUniqueHandle<HBRUSH, TGdiTraits>;
using TGdiPen = TUniqueHandle<HPEN, TGdiTraits>;
using TWindowHandle = TUniqueHandle<HWND, TWindowTraits>;
using TMenuHandle = TUniqueHandle<HMENU, TMenuTraits>;
using TImageListHandle = TUniqueHandle<HIMAGELIST, TImageListTraits>;
using TPidl = TUniqueHandle<LPITEMIDLIST, TPidlTraits>;
using TMemoryDc = TUniqueHandle<HDC, TMemoryDcTraits>;

// Selects a GDI object into a device context for one scope.
class TSelectObject {
  public:
    TSelectObject(HDC dc, HGDIOBJ object) : FDc(dc), FOld(SelectObject(dc, object)) {}
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;
    // Putting the old object back frees the selected one for deletion. Declare this after the
    // object's holder, so that it ends first.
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
    // Restoring by the saved number also drops states saved later on the same context and not yet
    // restored.
    ~TSavedDc() { RestoreDC(FDc, FState); }

  private:
    HDC FDc;
    int FState;
};

// BeginPaint / EndPaint for one WM_PAINT.
class TPaintScope {
  public:
    // BeginPaint also validates the update region, so use this only while handling WM_PAINT;
    // FPaint must last until EndPaint reads it.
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
    // A null window gives the context of the whole screen.
    explicit TWindowDc(HWND window) : FWindow(window), FDc(GetDC(window)) {}
    TWindowDc(const TWindowDc&) = delete;
    TWindowDc& operator=(const TWindowDc&) = delete;
    ~TWindowDc() { ReleaseDC(FWindow, FDc); }
    HDC Dc() const { return FDc; }

  private:
    HWND FWindow;
    HDC FDc;
};

// COM for the shell dialogs: uninitialised only when initialising succeeded.
class TComScope {
  public:
    // S_FALSE, for COM already initialised on this thread, counts as success and needs its own
    // CoUninitialize. A thread already in another concurrency mode fails, and its COM is left
    // alone.
    TComScope() : FInitialised(SUCCEEDED(delayed::CoInitialize(nullptr))) {}
    TComScope(const TComScope&) = delete;
    TComScope& operator=(const TComScope&) = delete;
    ~TComScope() {
        if (FInitialised)
            delayed::CoUninitialize();
    }

  private:
    bool FInitialised;
};

} // namespace classlib
