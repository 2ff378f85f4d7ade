/*
 * Picks the drawn colour of one picture pixel; without high contrast it stays unchanged.
 */
#include "classlib/ArtColours.h"

TRgb ArtPixelColour(TRgb pixel, TRgb background, const TArtPalette& palette) {
    if (!palette.HighContrast)
        return pixel;
    return pixel == background ? palette.ButtonFace : palette.ButtonText;
}
