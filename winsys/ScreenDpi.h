#pragma once
// The DPI of the monitors, asked of the system. The per-monitor calls exist
// from Windows 10 (1607) on; before that every monitor has the system's DPI.
#include <windows.h>

namespace winsys {

// The DPI that a new window gets before it is placed on a monitor.
int SystemDpi();
// The DPI of the monitor that `window` is on.
int WindowDpi(HWND window);
// The size of a window of this style whose client area is `client` pixels,
// with the frame and caption the system draws at `dpi`.
SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi);

} // namespace winsys
