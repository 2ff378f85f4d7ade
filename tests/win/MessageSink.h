#pragma once
// A message-only window of the test's thread that a worker announces its
// results to: the test waits for the next announcement and takes it.
#include "winsys/WinHandles.h"

#include <windows.h>

class MessageSink {
  public:
    explicit MessageSink(UINT message)
        : message_(message), window_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                                     nullptr, GetModuleHandleW(nullptr), nullptr)) {
    }
    HWND window() const { return window_.Get(); }
    // True when the message came within `timeoutMs`; takes it.
    bool received(DWORD timeoutMs) {
        const ULONGLONG deadline = GetTickCount64() + timeoutMs;
        MSG taken{};
        for (;;) {
            if (PeekMessageW(&taken, window(), message_, message_, PM_REMOVE))
                return true;
            if (GetTickCount64() >= deadline)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_POSTMESSAGE);
        }
    }

  private:
    UINT message_;
    winsys::TWindowHandle window_;
};
