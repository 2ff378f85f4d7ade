#pragma once
// The system's high-contrast setting, as the pictures of the forms use it.
#include "classlib/ArtColours.h"
#include "classlib/Graphics.h"

// The palette of the system's settings now, for a window drawn in `mode`.
// Read at every paint, so a change of the setting shows at the next one.
// High contrast goes before dark mode.
TArtPalette SystemArtPalette(TColourMode mode = TColourMode::Light);
// True when the palette draws pictures in other colours than their own.
inline bool Recolours(const TArtPalette& palette) {
    return palette.HighContrast || palette.Dark;
}

// Recolours the picture in place for `palette` (see ArtPixelColour); pixels
// of the colour `background` are its background.
void RecolourArt(TBitmap& picture, COLORREF background, const TArtPalette& palette);

// A copy of the picture recoloured for `palette`.
void CopyRecolouredArt(const TBitmap& picture, COLORREF background, const TArtPalette& palette,
                       TBitmap& copy);
