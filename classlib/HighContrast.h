#pragma once
// The system's high-contrast setting, as the pictures of the forms use it.
#include "classlib/ArtColours.h"
#include "classlib/Graphics.h"

// The palette of the system's settings now. Read at every paint, so a change
// of the setting shows at the next one.
TArtPalette SystemArtPalette();

// Recolours the picture in place for `palette` (see ArtPixelColour); pixels
// of the colour `background` are its background.
void RecolourArt(TBitmap& picture, COLORREF background, const TArtPalette& palette);

// A copy of the picture recoloured for `palette`.
void CopyRecolouredArt(const TBitmap& picture, COLORREF background, const TArtPalette& palette,
                       TBitmap& copy);
