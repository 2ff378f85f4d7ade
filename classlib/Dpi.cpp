#include "classlib/Dpi.h"

namespace {

// value * numerator / denominator, rounded to the nearest integer with
// halves away from zero, as the system's MulDiv does (denominator > 0).
int MulDivRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    const long long result =
        product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(result);
}

// Each edge on its own: the width is the distance of the scaled edges.
TDpiBounds ScaleEdges(const TDpiBounds& bounds, int numerator, int denominator) {
    const int left = MulDivRounded(bounds.Left, numerator, denominator);
    const int top = MulDivRounded(bounds.Top, numerator, denominator);
    const int right = MulDivRounded(bounds.Left + bounds.Width, numerator, denominator);
    const int bottom = MulDivRounded(bounds.Top + bounds.Height, numerator, denominator);
    return {left, top, right - left, bottom - top};
}

} // namespace

int ScaleToDpi(int value96, int dpi) {
    return MulDivRounded(value96, dpi, DesignDpi);
}

int ScaleLineToDpi(int width96, int dpi) {
    if (width96 <= 0)
        return width96; // no line stays no line
    const int scaled = ScaleToDpi(width96, dpi);
    return scaled < 1 ? 1 : scaled;
}

TDpiBounds ScaleBoundsToDpi(const TDpiBounds& bounds96, int dpi) {
    return ScaleEdges(bounds96, dpi, DesignDpi);
}

TDpiBounds UnscaleBoundsFromDpi(const TDpiBounds& bounds, int dpi) {
    return dpi > 0 ? ScaleEdges(bounds, DesignDpi, dpi) : bounds;
}
