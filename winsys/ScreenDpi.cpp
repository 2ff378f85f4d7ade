#include "winsys/ScreenDpi.h"

#include "winsys/DelayLoad.h"
#include "winsys/DpiChoice.h"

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
using TSystemParametersInfoForDpi = BOOL WINAPI(UINT, UINT, void*, UINT, UINT);
using TGetSystemMetricsForDpi = int WINAPI(int, UINT);

// The screen's DPI as GDI reports it: the system DPI.
int ScreenDcDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : USER_DEFAULT_SCREEN_DPI;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// The DPI of the monitor nearest to `window`; 0 where the system cannot tell
// (before Windows 8.1). For a window that is aware of each monitor's DPI it
// is that monitor's; for any other, the system DPI.
unsigned MonitorDpi(HWND window) {
    HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (!monitor || FAILED(delayed::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        return 0;
    return dpiY;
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
    if (!window)
        return SystemDpi();
    TDpiCall forWindow;
    if (getDpiForWindow)
        forWindow = [window] { return getDpiForWindow(window); };
    return ChooseWindowDpi(
        forWindow, [window] { return MonitorDpi(window); }, SystemDpi);
}

SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi) {
    static TAdjustWindowRectExForDpi* const adjustForDpi =
        User32Function<TAdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, client.cx, client.cy};
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

NONCLIENTMETRICSW NonClientMetrics(int dpi) {
    static TSystemParametersInfoForDpi* const forDpi =
        User32Function<TSystemParametersInfoForDpi>("SystemParametersInfoForDpi");
    // The whole structure: the call for a DPI takes no shorter form.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!forDpi ||
        !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)))
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics;
}

int SystemMetric(int index, int dpi) {
    static TGetSystemMetricsForDpi* const forDpi =
        User32Function<TGetSystemMetricsForDpi>("GetSystemMetricsForDpi");
    return forDpi ? forDpi(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
}

} // namespace winsys
