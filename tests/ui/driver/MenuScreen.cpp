#include "MenuScreen.h"

#include "Poll.h"
#include "ScreenPixels.h"
#include "WindowQuery.h"

#include "classlib/ColourScheme.h"

#include <algorithm>

namespace ui {

std::vector<HWND> popupMenus(DWORD pid) {
    std::vector<HWND> menus;
    for (HWND window : visibleTopLevelWindows(pid))
        if (windowClass(window) == "#32768")
            menus.push_back(window);
    return menus;
}

// `known` has to be collected before the action that opens the menu, or the new window would count
// as already known.
HWND waitForNewMenu(DWORD pid, const std::vector<HWND>& known, DWORD timeoutMs) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            for (HWND menu : popupMenus(pid))
                if (std::find(known.begin(), known.end(), menu) == known.end()) {
                    found = menu;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

bool findMenuCaption(HWND menu, const std::string& caption, RECT& bounds, bool* selected) {
    RECT window;
    if (!GetWindowRect(menu, &window))
        return false;
    Pixels shown(window.right - window.left, window.bottom - window.top);
    captureScreen(window, shown);

    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const struct {
        int ink;
        int paper;
        bool selected;
    } colours[] = {{COLOR_MENUTEXT, COLOR_MENU, false},
                   {COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT, true}};
    // The program draws its menu in the system's colours, or in dark mode's.
    for (TColourMode mode : {TColourMode::Light, TColourMode::Dark})
        for (const auto& colour : colours)
            for (UINT prefix : {0u, static_cast<UINT>(DT_HIDEPREFIX)}) {
                const auto rgb = [mode](int slot) {
                    const TColor inMode = SchemeSlot(mode, slot);
                    return IsSystemColor(inMode) ? GetSysColor(slot) : COLORREF(inMode);
                };
                const auto drawn = drawText(caption, metrics.lfMenuFont, rgb(colour.ink),
                                            rgb(colour.paper), DT_SINGLELINE | prefix);
                POINT at;
                if (findPixels(shown, *drawn, at)) {
                    bounds = RECT{window.left + at.x, window.top + at.y,
                                  window.left + at.x + drawn->width(),
                                  window.top + at.y + drawn->height()};
                    if (selected)
                        *selected = colour.selected;
                    return true;
                }
            }
    return false;
}

bool waitForMenuCaption(HWND menu, const std::string& caption, RECT& bounds, DWORD timeoutMs) {
    return waitUntil([&] { return findMenuCaption(menu, caption, bounds); }, timeoutMs);
}

} // namespace ui
