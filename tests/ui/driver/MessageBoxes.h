// Message boxes of another process: find one, read it, answer it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

enum class BoxIcon { None, Error, Warning, Information, Question, Unknown };
const char* toString(BoxIcon icon);

struct MessageBoxContent {
    HWND owner = nullptr;
    std::string caption;
    std::string text;
    BoxIcon icon = BoxIcon::None;
    std::vector<std::string> buttons; // captions of the push buttons, in Z order
};

// Waits up to `timeoutMs` for a visible dialog box ("#32770") of process `pid`.
HWND waitForMessageBox(DWORD pid, DWORD timeoutMs);

// Reads caption, text, icon, buttons and owner of a shown message box. The
// icon is told by its pixels, since an icon handle means nothing outside the
// process that loaded it.
MessageBoxContent readMessageBox(HWND box);

// Presses the box's button with the id `buttonId` (IDOK, IDYES, ...), the way a
// click would: the box gets the button's BN_CLICKED notification.
bool pressMessageBoxButton(HWND box, int buttonId = IDOK);

// Which standard icon `iconStatic` (a static control showing an icon) shows,
// told by comparing its pixels on the screen with the system's own icons.
BoxIcon identifyIcon(HWND iconStatic);

} // namespace ui
