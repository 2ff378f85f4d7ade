/*
 * Returns the first nonzero DPI from the two optional calls, else forSystem's.
 */
#include "winsys/DpiChoice.h"

namespace winsys {

int ChooseWindowDpi(const TDpiCall& forWindow, const TDpiCall& forMonitor,
                    const std::function<int()>& forSystem) {
    for (const TDpiCall* call : {&forWindow, &forMonitor}) {
        // Calling an empty std::function would throw std::bad_function_call.
        if (!*call)
            continue;
        if (const unsigned dpi = (*call)())
            return static_cast<int>(dpi);
    }
    return forSystem();
}

} // namespace winsys
