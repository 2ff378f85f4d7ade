/*
 * Lists the top-level windows of a process, picks windows by class or caption, and reads their
 * text, position, check state and focus. The searches build on one enumeration that filters by
 * process id, and the waiting variants poll them until a window turns up or time runs out. Texts
 * and check states are fetched by messages, so the other process has to be handling messages for
 * those calls to return. The focus queries first bring the form to the front.
 */
#include "WindowQuery.h"

#include "Poll.h"

namespace ui {

namespace {

struct TopLevelSearch {
    DWORD pid;
    bool visibleOnly;
    std::vector<HWND> found;
};

// Returning TRUE keeps EnumWindows going, so windows after a match are collected as well.
BOOL CALLBACK collectTopLevel(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<TopLevelSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->pid && (!search->visibleOnly || IsWindowVisible(window)))
        search->found.push_back(window);
    return TRUE;
}

// The classes that Windows itself registers for dialog boxes, menus and tooltips.
bool isSystemWindowClass(const std::string& name) {
    return name == "#32770" || name == "#32768" || lstrcmpiA(name.c_str(), "tooltips_class32") == 0;
}

} // namespace

std::vector<HWND> visibleTopLevelWindows(DWORD pid) {
    TopLevelSearch search{pid, true, {}};
    EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> topLevelWindows(DWORD pid) {
    TopLevelSearch search{pid, false, {}};
    EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND findTopLevel(DWORD pid, const std::string& className) {
    for (HWND window : visibleTopLevelWindows(pid))
        if (windowClass(window) == className)
            return window;
    return nullptr;
}

HWND waitForTopLevel(DWORD pid, const std::string& className, DWORD timeoutMs) {
    HWND found = nullptr;
    // The lambda stores each result in found, which after a time-out therefore holds null from the
    // last try.
    waitUntil([&] { return (found = findTopLevel(pid, className)) != nullptr; }, timeoutMs);
    return found;
}

HWND findFormWindow(DWORD pid, const std::string& caption) {
    for (HWND window : visibleTopLevelWindows(pid)) {
        RECT bounds;
        GetWindowRect(window, &bounds);
        // The class is tested first, so no text is requested from dialog boxes, menus or tooltips.
        // A form without any area is passed over even if its caption fits.
        if (!isSystemWindowClass(windowClass(window)) && windowText(window) == caption &&
            bounds.right > bounds.left && bounds.bottom > bounds.top)
            return window;
    }
    return nullptr;
}

HWND waitForFormWindow(DWORD pid, const std::string& caption, DWORD timeoutMs) {
    HWND found = nullptr;
    waitUntil([&] { return (found = findFormWindow(pid, caption)) != nullptr; }, timeoutMs);
    return found;
}

std::string windowText(HWND window) {
    // WM_GETTEXT is marshalled across processes; GetWindowText is not for controls.
    char buffer[2048] = "";
    // The size includes the terminator, so a text longer than 2047 characters is cut.
    LRESULT length =
        SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string windowClass(HWND window) {
    char buffer[256] = "";
    int length = GetClassNameA(window, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? length : 0);
}

std::vector<HWND> childWindows(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

HWND findChild(HWND parent, const std::string& className, const std::string& caption) {
    for (HWND child : childWindows(parent))
        if (lstrcmpiA(windowClass(child).c_str(), className.c_str()) == 0 &&
            windowText(child) == caption)
            return child;
    return nullptr;
}

RECT boundsInParent(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    // Treats the rectangle as two points and moves both from screen to client coordinates: with
    // the parent's client origin at (100,200), (110,220)-(160,240) becomes (10,20)-(60,40).
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

bool isChecked(HWND checkBox) {
    return SendMessageA(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool bringToFront(HWND form, DWORD timeoutMs) {
    return waitUntil(
        [&] {
            if (GetForegroundWindow() == form)
                return true;
            // The request may be refused or take effect later, so its result is not trusted; the
            // next poll checks the foreground window again.
            SetForegroundWindow(form);
            return false;
        },
        timeoutMs);
}

HWND focusedWindow(HWND form) {
    bringToFront(form);
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the structure's size is filled in.
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

// Climbs from the focused window to the ancestor directly below the form: for an edit field inside
// a combo box that is the combo box. Focus on the form itself gives null.
HWND focusedControl(HWND form) {
    for (HWND window = focusedWindow(form); window; window = GetParent(window))
        if (GetParent(window) == form)
            return window;
    return nullptr;
}

} // namespace ui
