/*
 * Turns gestures into SendInput events, one event per call, with a pause after pointer moves and
 * button changes. Clicks and drags are built from the same move, press and release steps, and held
 * keys are tied to an object's lifetime so that leaving the scope releases them. Key and button
 * state is system-wide, so a press needs its matching release.
 */
#include "Input.h"

#include <chrono>
#include <thread>
#include <utility>

namespace ui {

namespace {

// Pacing between the steps of a gesture, so that the program sees a press,
// moves and a release as separate events as it would from a hand.
void pace() {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
}

void sendKey(WORD virtualKey, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

// Absolute coordinates run from 0 to 65535 over the primary screen; the system
// maps them back with a rounding down, so round up here to land on the pixel.
LONG normalised(LONG pixel, int screenSize) {
    // On a screen 1920 wide, pixel 100 gives 3414, which maps back to 100.02 and so to 100;
    // rounding down would give 3413, which maps back to 99. The product is 64-bit because pixel *
    // 65536 overflows a LONG from 32768 on.
    return static_cast<LONG>((static_cast<LONGLONG>(pixel) * 65536 + screenSize - 1) / screenSize);
}

void sendMouse(DWORD flags, POINT screenPoint) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = normalised(screenPoint.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = normalised(screenPoint.y, GetSystemMetrics(SM_CYSCREEN));
    // A button event carries its position too, so it takes effect at `screenPoint` even if the
    // pointer was moved since the last step. With `flags` 0 this is a plain move.
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
}

DWORD downFlag(UINT button) {
    switch (button) {
    case MK_RBUTTON:
        return MOUSEEVENTF_RIGHTDOWN;
    case MK_MBUTTON:
        return MOUSEEVENTF_MIDDLEDOWN;
    default:
        return MOUSEEVENTF_LEFTDOWN;
    }
}

DWORD upFlag(UINT button) {
    switch (button) {
    case MK_RBUTTON:
        return MOUSEEVENTF_RIGHTUP;
    case MK_MBUTTON:
        return MOUSEEVENTF_MIDDLEUP;
    default:
        return MOUSEEVENTF_LEFTUP;
    }
}

} // namespace

void pressKey(WORD virtualKey) {
    sendKey(virtualKey, true);
    sendKey(virtualKey, false);
}

void pressAltKey(char letter) {
    sendKey(VK_MENU, true);
    // The virtual-key codes of 'A' to 'Z' and '0' to '9' equal their character codes. A lower-case
    // letter would press another key: 'p' is 0x70, which is VK_F1.
    pressKey(static_cast<WORD>(letter));
    sendKey(VK_MENU, false);
}

HeldKeys::HeldKeys(std::vector<WORD> keys) : keys_(std::move(keys)) {
    for (WORD key : keys_)
        sendKey(key, true);
    pace();
}

HeldKeys::~HeldKeys() {
    for (auto key = keys_.rbegin(); key != keys_.rend(); ++key)
        sendKey(*key, false);
    pace();
}

void moveMouseTo(POINT screenPoint) {
    sendMouse(0, screenPoint);
    pace();
}

void clickAt(POINT screenPoint, UINT button) {
    moveMouseTo(screenPoint);
    sendMouse(downFlag(button), screenPoint);
    pace();
    sendMouse(upFlag(button), screenPoint);
    pace();
}

void pressMouseButton(UINT button, POINT screenPoint) {
    moveMouseTo(screenPoint);
    sendMouse(downFlag(button), screenPoint);
    pace();
}

void releaseMouseButton(UINT button, POINT screenPoint) {
    sendMouse(upFlag(button), screenPoint);
    pace();
}

void dragWith(UINT button, POINT from, POINT to) {
    pressMouseButton(button, from);
    const int steps = 8;
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing keeps short drags moving: over 5 pixels, step 2 gives 5 * 2
        // / 8 = 1, while 5 / 8 first would give 0 throughout. Step 8 lands exactly on `to`.
        POINT at{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
        moveMouseTo(at);
    }
    releaseMouseButton(button, to);
}

POINT centreOf(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

POINT clientToScreen(HWND window, POINT clientPoint) {
    ClientToScreen(window, &clientPoint);
    return clientPoint;
}

} // namespace ui
