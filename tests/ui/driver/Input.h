// Real keyboard and mouse input (SendInput): it goes to whatever window the
// system would give it to, so callers bring the target form to the front first.
#pragma once

#include <windows.h>

#include <vector>

namespace ui {

// Presses and releases one virtual key.
void pressKey(WORD virtualKey);
// Alt held down while `letter` (an upper-case letter or digit) is pressed.
void pressAltKey(char letter);

// Keys held down (Ctrl, Shift ...) while the object lives, for a key or a click
// made with them; released in the reverse order.
class HeldKeys {
  public:
    explicit HeldKeys(std::vector<WORD> keys);
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

  private:
    std::vector<WORD> keys_;
};

// Moves the pointer to `screenPoint`.
void moveMouseTo(POINT screenPoint);
// A click of `button` (MK_LBUTTON, MK_RBUTTON or MK_MBUTTON) at `screenPoint`.
void clickAt(POINT screenPoint, UINT button = MK_LBUTTON);
// Presses `button` at `from`, moves in small steps to `to`, releases it there.
void dragWith(UINT button, POINT from, POINT to);
// The halves of a gesture, for one that does more between press and release.
void pressMouseButton(UINT button, POINT screenPoint);
void releaseMouseButton(UINT button, POINT screenPoint);

// The centre of `window` in screen coordinates.
POINT centreOf(HWND window);
// A point given in the client coordinates of `window`, in screen coordinates.
POINT clientToScreen(HWND window, POINT clientPoint);

} // namespace ui
