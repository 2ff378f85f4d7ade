#include "classlib/Dpi.h"

int ScaleToDpi(int value96, int dpi) {
    const long long product = static_cast<long long>(value96) * dpi;
    const long long half = DesignDpi / 2;
    const long long scaled =
        product >= 0 ? (product + half) / DesignDpi : -((-product + half) / DesignDpi);
    return static_cast<int>(scaled);
}

int ScaleLineToDpi(int width96, int dpi) {
    if (width96 <= 0)
        return width96; // no line stays no line
    const int scaled = ScaleToDpi(width96, dpi);
    return scaled < 1 ? 1 : scaled;
}

TDpiBounds ScaleBoundsToDpi(const TDpiBounds& bounds96, int dpi) {
    const int left = ScaleToDpi(bounds96.Left, dpi);
    const int top = ScaleToDpi(bounds96.Top, dpi);
    const int right = ScaleToDpi(bounds96.Left + bounds96.Width, dpi);
    const int bottom = ScaleToDpi(bounds96.Top + bounds96.Height, dpi);
    return {left, top, right - left, bottom - top};
}
