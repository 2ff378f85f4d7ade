// The colours of the program's pictures, with high contrast on and off.
#include "classlib/ArtColours.h"

#include <gtest/gtest.h>

namespace {

// Checks which colour a picture's pixel is drawn in, given the picture's background colour and a
// palette. With high contrast off the pixel comes back unchanged, background included, though the
// palette's two colours differ from it. With high contrast on just the comparison with the
// background counts: 0x20B0E0 on magenta turns into the palette's first colour, 0xFFFFFF in
// highBlack, and magenta itself into the second, 0x000000.
TEST(ArtColours, HighContrastDrawsThePictureInButtonTextOnTheButtonFace) {
    const TRgb magenta = 0xFF00FF, white = 0xFFFFFF, black = 0, yellow = 0x20B0E0;
    const TArtPalette normal{false, 0x000000, 0xC0C0C0};
    const TArtPalette highBlack{true, 0xFFFFFF, 0x000000}; // white text on black
    const TArtPalette highWhite{true, 0x000000, 0xFFFFFF}; // black text on white
    const struct {
        const char* name;
        TRgb pixel;
        TRgb background;
        TArtPalette palette;
        TRgb drawn;
    } cases[] = {
        {"normal: a glyph keeps its colours", yellow, magenta, normal, yellow},
        {"normal: the background stays for the caller", magenta, magenta, normal, magenta},
        {"high contrast black: a coloured pixel", yellow, magenta, highBlack, 0xFFFFFF},
        {"high contrast black: the background", magenta, magenta, highBlack, 0x000000},
        {"high contrast white: a coloured pixel", yellow, magenta, highWhite, 0x000000},
        {"high contrast white: the reticle's background", white, white, highWhite, 0xFFFFFF},
        {"high contrast black: the reticle's lines", black, white, highBlack, 0xFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArtPixelColour(c.pixel, c.background, c.palette), c.drawn) << c.name;
}

} // namespace
