#pragma once
// The DPI of the monitors, and the system's metrics at a DPI, asked of the
// system. The per-window calls exist from Windows 10 (1607) on and the
// per-monitor one from Windows 8.1; before that every monitor has the
// system's DPI.
#include <windows.h>

namespace winsys {

// The DPI that a new window gets before it is placed on a monitor.
int SystemDpi();
// The DPI of the monitor that `window` is on.
int WindowDpi(HWND window);
// The size of a window of this style whose client area is `client` pixels,
// with the frame and caption the system draws at `dpi`.
SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi);
// The fonts and sizes of menus, captions and message boxes at `dpi`. Before
// Windows 10 (1607) the system has them only at the system DPI.
NONCLIENTMETRICSW NonClientMetrics(int dpi);
// GetSystemMetrics' value `index` at `dpi`; at the system DPI before
// Windows 10 (1607).
int SystemMetric(int index, int dpi);

} // namespace winsys
