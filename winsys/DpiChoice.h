#pragma once
// Which of the system's answers gives a window's DPI. Portable: the calls are
// handed in, so the choice is tested where the calls do not exist.
#include <functional>

namespace winsys {

// One of the system's calls for a DPI: empty where this Windows lacks it. It
// answers 0 when it fails (a window that is gone, a monitor it cannot tell).
using TDpiCall = std::function<unsigned()>;

// The DPI of a window: its own where the system keeps one per window
// (Windows 10 1607 on), else that of the monitor it is on (Windows 8.1 on),
// else the system DPI. A call is made only when those before it gave nothing.
int ChooseWindowDpi(const TDpiCall& forWindow, const TDpiCall& forMonitor,
                    const std::function<int()>& forSystem);

} // namespace winsys
