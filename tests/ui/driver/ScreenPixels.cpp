#include "ScreenPixels.h"

#include <algorithm>

namespace ui {

std::vector<COLORREF> screenPixels(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<COLORREF> pixels;
    if (bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY)) {
            // A 32-bit DIB pixel is 0x00RRGGBB: red and blue the other way round from RGB().
            const auto* rows = static_cast<const DWORD*>(bits);
            const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
            pixels.reserve(count);
            for (size_t i = 0; i < count; ++i) {
                const DWORD pixel = rows[i];
                pixels.push_back(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
            }
        }
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

int countScreenPixels(const RECT& area, COLORREF colour) {
    const std::vector<COLORREF> pixels = screenPixels(area);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

} // namespace ui
