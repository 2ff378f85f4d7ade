/*
 * Drives the program's message loop from a test and answers the message boxes that come up
 * meanwhile. The test thread posts input and pumps until a condition holds, while a watcher thread
 * finds each box, records its content and presses OK. The two share the list of boxes, a counter
 * and a stop flag; the list is to be read after stop has joined the thread.
 */
#include "LoopDriver.h"

#include "classlib/Application.h"

namespace loopdriver {

bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= deadline)
            return false;
        Application->ProcessMessages();
        // Waits at most 10 ms, because a condition set by another thread, such as the watcher's
        // counter, brings no message to wake this one.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

BoxWatcher::BoxWatcher(DWORD stayMs, DWORD quietMs)
    : stayMs_(stayMs), quietMs_(quietMs), thread_([this] { watch(); }) {}

BoxWatcher::~BoxWatcher() {
    stop();
}

void BoxWatcher::watch() {
    for (;;) {
        // Once stopping, one search of the full quiet time must find nothing before the thread
        // ends.
        HWND box = ui::waitForMessageBox(GetCurrentProcessId(), stopping_ ? quietMs_ : 100);
        if (!box) {
            if (stopping_)
                return;
            continue;
        }
        if (stayMs_ && boxes_.empty()) {
            Sleep(stayMs_);
            if (!IsWindowVisible(box))
                box = nullptr; // closed by itself: recorded as an empty box
        }
        ui::MessageBoxContent content;
        if (box) {
            content = ui::readMessageBox(box);
            ui::pressMessageBoxButton(box, IDOK);
            // The next search must not find this box again while it closes.
            for (int i = 0; i < 200 && IsWindow(box) && IsWindowVisible(box); ++i)
                Sleep(10);
        }
        boxes_.push_back(content);
        // Raised after the box is stored, so a count that has been reached means that many entries
        // exist.
        ++answered_;
    }
}

bool BoxWatcher::waitForBoxes(size_t count, DWORD timeoutMs) {
    return pumpUntil([&] { return answered_ >= count; }, timeoutMs);
}

void BoxWatcher::stop() {
    if (!thread_.joinable())
        return;
    // The extra 200 ms cover a 100 ms search already under way when the flag is set.
    stopping_ = true;
    // The loop must run while the watcher waits: a late box needs it.
    pumpUntil([] { return false; }, quietMs_ + 200);
    thread_.join();
}

void postKey(HWND window, WPARAM virtualKey) {
    PostMessageA(window, WM_KEYDOWN, virtualKey, 1);
    PostMessageA(window, WM_KEYUP, virtualKey, 0xC0000001);
}

void postAltLetter(HWND window, char letter) {
    PostMessageA(window, WM_SYSCHAR, static_cast<WPARAM>(letter), 1 | (1 << 29));
}

void postChar(HWND window, char character) {
    PostMessageA(window, WM_CHAR, static_cast<WPARAM>(character), 1);
}

void postClick(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageA(window, WM_LBUTTONUP, 0, centre);
}

} // namespace loopdriver
