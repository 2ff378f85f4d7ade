// Driving this process's own message loop from a test: messages are posted as
// the system would queue them for real input, the loop runs on the test's
// thread, and a watcher thread reads and answers the message boxes that the
// loop shows.
#pragma once

#include "MessageBoxes.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace loopdriver {

// Runs the application's message loop on this thread until `done` holds or
// `timeoutMs` pass; true when `done` held.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 15000);

// Answers (OK) every message box of this process as it appears, records what
// each one said and, when `stayMs` is set, checks that the first one was still
// on the screen after that long. Stops when `stop()` is called and then no box
// has appeared for `quietMs`.
class BoxWatcher {
  public:
    explicit BoxWatcher(DWORD stayMs = 0, DWORD quietMs = 700);
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    // Waits (pumping this thread's loop) until `count` boxes were answered.
    bool waitForBoxes(size_t count, DWORD timeoutMs = 15000);
    // Lets the watcher end once the loop has been quiet; joins it.
    void stop();
    const std::vector<ui::MessageBoxContent>& boxes() const { return boxes_; }

  private:
    void watch();

    DWORD stayMs_;
    DWORD quietMs_;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> answered_{0};
    std::vector<ui::MessageBoxContent> boxes_;
    std::thread thread_;
};

// Posts a key as the keyboard would queue it for the window with the focus.
void postKey(HWND window, WPARAM virtualKey);
// Posts Alt+letter (WM_SYSCHAR) and a plain character (WM_CHAR).
void postAltLetter(HWND window, char letter);
void postChar(HWND window, char character);
// Posts a left click at the centre of `window`.
void postClick(HWND window);

} // namespace loopdriver
