/*
 * Reads the system's contrast setting and button colours into a palette, and repaints a bitmap's
 * pixels by it, either in place or on a copy.
 */
#include "classlib/HighContrast.h"

TArtPalette SystemArtPalette(TColourMode mode) {
    TArtPalette palette;
    HIGHCONTRASTA contrast{};
    contrast.cbSize = sizeof contrast;
    // The flags count only when the call succeeds; a failed call reads as no high contrast.
    palette.HighContrast =
        SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
        (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    palette.ButtonText = GetSysColor(COLOR_BTNTEXT);
    palette.ButtonFace = GetSysColor(COLOR_BTNFACE);
    palette.Dark = !palette.HighContrast && mode == TColourMode::Dark;
    return palette;
}

void RecolourArt(TBitmap& picture, COLORREF background, const TArtPalette& palette) {
    if (!Recolours(palette))
        return;
    TCanvas& canvas = *picture.Canvas();
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            SetPixelV(canvas.Handle(), x, y,
                      ArtPixelColour(canvas.Pixel(x, y), background, palette));
}

void CopyRecolouredArt(const TBitmap& picture, COLORREF background, const TArtPalette& palette,
                       TBitmap& copy) {
    // Each setter replaces the bitmap, so the pixels are copied after both. `copy` must be another
    // object than `picture`, whose image would be lost here.
    copy.SetWidth(picture.Width());
    copy.SetHeight(picture.Height());
    BitBlt(copy.Dc(), 0, 0, picture.Width(), picture.Height(), picture.Dc(), 0, 0, SRCCOPY);
    RecolourArt(copy, background, palette);
}
