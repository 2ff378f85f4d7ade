// Waiting for something another process does: poll a condition until it holds
// or a deadline passes. Wine is slow, so callers pass generous time-outs.
#pragma once

#include <windows.h>

#include <chrono>
#include <thread>

namespace ui {

constexpr DWORD kDefaultTimeoutMs = 15000;

// Calls `condition` every few milliseconds until it returns true (result true)
// or `timeoutMs` have passed (result false).
template <typename Condition>
bool waitUntil(Condition condition, DWORD timeoutMs = kDefaultTimeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
}

} // namespace ui
