#include "MessageBoxes.h"

#include "Poll.h"
#include "ScreenPixels.h"
#include "WindowQuery.h"

#include <climits>
#include <cstdlib>

namespace ui {

namespace {

// The icon and the text are told apart by style, not by control id: the ids
// differ between systems (the icon's is 0x14 on Windows, another under Wine).
bool isIconStatic(HWND child) {
    LONG style = GetWindowLongA(child, GWL_STYLE);
    return lstrcmpiA(windowClass(child).c_str(), "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON;
}

bool isTextStatic(HWND child) {
    return lstrcmpiA(windowClass(child).c_str(), "Static") == 0 && !isIconStatic(child);
}

long long difference(const Pixels& a, const Pixels& b) {
    long long total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            DWORD p = a.at(x, y), q = b.at(x, y);
            for (int shift = 0; shift < 24; shift += 8)
                total += std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                  static_cast<int>((q >> shift) & 0xFF));
        }
    return total;
}

} // namespace

const char* toString(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::None:
        return "none";
    case BoxIcon::Error:
        return "error";
    case BoxIcon::Warning:
        return "warning";
    case BoxIcon::Information:
        return "information";
    case BoxIcon::Question:
        return "question";
    default:
        return "unknown";
    }
}

HWND waitForMessageBox(DWORD pid, DWORD timeoutMs) {
    return waitForTopLevel(pid, "#32770", timeoutMs);
}

BoxIcon identifyIcon(HWND iconStatic) {
    // A box without an icon keeps an empty icon control (moved aside under Wine).
    // The handle that STM_GETICON returns is the other process's own, so it can
    // only say whether there is an icon, not which one.
    if (!SendMessageA(iconStatic, STM_GETICON, 0, 0))
        return BoxIcon::None;
    const int size = GetSystemMetrics(SM_CXICON);
    RECT bounds;
    GetWindowRect(iconStatic, &bounds);
    Pixels shown(size, size);
    HDC screen = GetDC(nullptr);
    BitBlt(shown.dc(), 0, 0, size, size, screen, bounds.left, bounds.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    if (!shown.valid())
        return BoxIcon::Unknown;

    // Draw each candidate on the background that the box shows around its icon.
    const COLORREF background = shown.at(0, 0);
    const struct {
        LPCSTR id;
        BoxIcon icon;
    } candidates[] = {{IDI_HAND, BoxIcon::Error},
                      {IDI_EXCLAMATION, BoxIcon::Warning},
                      {IDI_ASTERISK, BoxIcon::Information},
                      {IDI_QUESTION, BoxIcon::Question}};
    BoxIcon best = BoxIcon::Unknown;
    long long bestDifference = LLONG_MAX;
    for (const auto& candidate : candidates) {
        Pixels drawn(size, size);
        RECT all{0, 0, size, size};
        // The captured pixel is 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
        HBRUSH brush = CreateSolidBrush(
            RGB(GetBValue(background), GetGValue(background), GetRValue(background)));
        FillRect(drawn.dc(), &all, brush);
        DeleteObject(brush);
        DrawIconEx(drawn.dc(), 0, 0, LoadIconA(nullptr, candidate.id), size, size, 0, nullptr,
                   DI_NORMAL);
        long long d = difference(shown, drawn);
        if (d < bestDifference) {
            bestDifference = d;
            best = candidate.icon;
        }
    }
    // Allow a little blending noise, but a wholly different picture is no match.
    const long long tolerance = static_cast<long long>(size) * size * 3 * 8;
    return bestDifference <= tolerance ? best : BoxIcon::Unknown;
}

MessageBoxContent readMessageBox(HWND box) {
    MessageBoxContent content;
    content.owner = GetWindow(box, GW_OWNER);
    content.caption = windowText(box);
    HWND iconStatic = nullptr;
    for (HWND child : childWindows(box)) {
        if (isIconStatic(child)) {
            iconStatic = IsWindowVisible(child) ? child : nullptr;
        } else if (isTextStatic(child)) {
            content.text = windowText(child);
        } else if (lstrcmpiA(windowClass(child).c_str(), "Button") == 0 && IsWindowVisible(child)) {
            content.buttons.push_back(windowText(child));
        }
    }
    // The box may not be painted yet: wait until its icon reads as something.
    if (iconStatic)
        waitUntil([&] { return (content.icon = identifyIcon(iconStatic)) != BoxIcon::Unknown; },
                  5000);
    return content;
}

bool pressMessageBoxButton(HWND box, int buttonId) {
    HWND button = GetDlgItem(box, buttonId);
    if (!button)
        return false;
    return PostMessageA(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button)) != 0;
}

} // namespace ui
