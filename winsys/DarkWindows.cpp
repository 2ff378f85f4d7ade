#include "winsys/DarkWindows.h"

#include "winsys/DelayLoad.h"

namespace winsys {
namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE: 20 from Windows 10 20H1 on; the builds of
// 2019 knew it as 19.
constexpr DWORD kImmersiveDarkMode = 20;
constexpr DWORD kImmersiveDarkModeBefore20H1 = 19;

} // namespace

bool SetDarkTitleBar(HWND window, bool dark) {
    const BOOL value = dark ? TRUE : FALSE;
    for (DWORD attribute : {kImmersiveDarkMode, kImmersiveDarkModeBefore20H1})
        if (SUCCEEDED(delayed::DwmSetWindowAttribute(window, attribute, &value, sizeof value)))
            return true;
    return false;
}

void SetControlTheme(HWND control, const wchar_t* appName, const wchar_t* idList) {
    // A failure leaves the control as it was: still usable, only not dark.
    delayed::SetWindowTheme(control, appName, idList);
}

} // namespace winsys
