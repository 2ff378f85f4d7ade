#include "winsys/ScreenDpi.h"

namespace winsys {

namespace {

// A function of user32 that older systems lack: null there. user32 is
// loaded by every window program, so no library is loaded for it.
template <class Function> Function* User32Function(const char* name) {
    const FARPROC address = GetProcAddress(GetModuleHandleA("user32.dll"), name);
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address));
}

using TGetDpiForSystem = UINT WINAPI();
using TGetDpiForWindow = UINT WINAPI(HWND);
using TAdjustWindowRectExForDpi = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);

// The screen's DPI as GDI reports it: the system DPI.
int ScreenDcDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : USER_DEFAULT_SCREEN_DPI;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

} // namespace

int SystemDpi() {
    static TGetDpiForSystem* const getDpiForSystem =
        User32Function<TGetDpiForSystem>("GetDpiForSystem");
    if (getDpiForSystem)
        return static_cast<int>(getDpiForSystem());
    return ScreenDcDpi();
}

int WindowDpi(HWND window) {
    static TGetDpiForWindow* const getDpiForWindow =
        User32Function<TGetDpiForWindow>("GetDpiForWindow");
    if (getDpiForWindow && window) {
        // 0 for a window that is gone.
        if (const UINT dpi = getDpiForWindow(window))
            return static_cast<int>(dpi);
    }
    return SystemDpi();
}

SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi) {
    static TAdjustWindowRectExForDpi* const adjustForDpi =
        User32Function<TAdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, client.cx, client.cy};
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

} // namespace winsys
