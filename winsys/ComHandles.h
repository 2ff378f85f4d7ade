// Holders for COM: the apartment of one call, interface pointers and the
// shell's item lists. Kept apart from WinHandles.h so that a unit that uses
// no COM does not read the COM and shell headers.
#pragma once

#include "winsys/DelayLoad.h"
#include "winsys/WinHandles.h"

#include <windows.h>
#include <shlobj.h>

#include <utility>

namespace winsys {

struct TPidlTraits {
    static void Close(LPITEMIDLIST h) { delayed::CoTaskMemFree(h); }
};
using TPidl = TUniqueHandle<LPITEMIDLIST, TPidlTraits>;

// A text that a COM or shell call handed out in COM memory.
struct TCoTaskTextTraits {
    static void Close(PWSTR h) { delayed::CoTaskMemFree(h); }
};
using TCoTaskText = TUniqueHandle<PWSTR, TCoTaskTextTraits>;

// COM for one call: uninitialised only when initialising succeeded (S_FALSE,
// "already initialised on this thread", counts as success and is balanced too;
// a thread already initialised in another model is used as it is).
class TComScope {
  public:
    explicit TComScope(DWORD model = COINIT_APARTMENTTHREADED)
        : FInitialised(SUCCEEDED(delayed::CoInitializeEx(nullptr, model))) {}
    TComScope(const TComScope&) = delete;
    TComScope& operator=(const TComScope&) = delete;
    ~TComScope() {
        if (FInitialised)
            delayed::CoUninitialize();
    }
    bool Initialised() const { return FInitialised; }

  private:
    bool FInitialised;
};

// The apartment of the window's thread for the whole run, opened before
// anything else on the thread can open one of another kind: the scoped
// initialisers on that thread then only nest. Uninitialised only when
// initialising succeeded.
class TOleScope {
  public:
    TOleScope() : FInitialised(SUCCEEDED(delayed::OleInitialize(nullptr))) {}
    TOleScope(const TOleScope&) = delete;
    TOleScope& operator=(const TOleScope&) = delete;
    ~TOleScope() {
        if (FInitialised)
            delayed::OleUninitialize();
    }
    bool Initialised() const { return FInitialised; }

  private:
    bool FInitialised;
};

// One reference to a COM interface, released exactly once.
template <class Interface> class TComPtr {
  public:
    TComPtr() = default;
    explicit TComPtr(Interface* pointer) : FPointer(pointer) {}
    TComPtr(const TComPtr&) = delete;
    TComPtr& operator=(const TComPtr&) = delete;
    TComPtr(TComPtr&& other) noexcept : FPointer(std::exchange(other.FPointer, nullptr)) {}
    TComPtr& operator=(TComPtr&& other) noexcept {
        Reset(std::exchange(other.FPointer, nullptr));
        return *this;
    }
    ~TComPtr() { Reset(); }

    Interface* Get() const { return FPointer; }
    Interface* operator->() const { return FPointer; }
    explicit operator bool() const { return FPointer != nullptr; }
    void Reset(Interface* pointer = nullptr) {
        if (FPointer)
            FPointer->Release();
        FPointer = pointer;
    }
    // For CoCreateInstance and the like: releases the old reference first.
    void** Out() {
        Reset();
        return reinterpret_cast<void**>(&FPointer);
    }
    // Asks for another interface of the same object; false (and `other`
    // empty) when the object does not have it.
    template <class Other> bool QueryInterface(REFIID id, TComPtr<Other>& other) const {
        return FPointer && SUCCEEDED(FPointer->QueryInterface(id, other.Out()));
    }

  private:
    Interface* FPointer = nullptr;
};

} // namespace winsys
