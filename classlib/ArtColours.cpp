#include "classlib/ArtColours.h"

#include <initializer_list>

namespace {

// Below this brightness (of 255) a pixel is an outline that dark mode lightens.
constexpr int kDarkOutline = 128;

int Channel(TRgb colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

// The brightness that the eye sees, of 255.
int Brightness(TRgb colour) {
    return (Channel(colour, 0) * 299 + Channel(colour, 8) * 587 + Channel(colour, 16) * 114) / 1000;
}

TRgb HalfwayToWhite(TRgb colour) {
    TRgb lighter = 0;
    for (int shift : {0, 8, 16})
        lighter |= static_cast<TRgb>((Channel(colour, shift) + 256) / 2) << shift;
    return lighter;
}

} // namespace

TRgb ArtPixelColour(TRgb pixel, TRgb background, const TArtPalette& palette) {
    if (palette.HighContrast)
        return pixel == background ? palette.ButtonFace : palette.ButtonText;
    if (palette.Dark && pixel != background && Brightness(pixel) < kDarkOutline)
        return HalfwayToWhite(pixel);
    return pixel;
}
