#pragma once
// The colours that the program's pictures (button glyphs, the swap targets'
// reticle, the menu's images) are drawn in. Under high contrast the user's
// colours replace the art's own: the picture shows in the button text colour
// on the button face, as the system's own glyphs do.
#include <cstdint>

// A colour as the system gives it: 0x00BBGGRR.
using TRgb = std::uint32_t;

struct TArtPalette {
    bool HighContrast = false;
    TRgb ButtonText = 0;
    TRgb ButtonFace = 0;
    // Drawn on dark mode's face: the picture's dark outlines are lightened.
    bool Dark = false;
};

// The colour in which a pixel of a picture is drawn: its own colour, or under
// high contrast the button face for the picture's `background` and the button
// text for every other pixel. In dark mode a dark pixel (an outline) is drawn
// halfway to white, so the picture stands out light on the dark face; its
// colours and its background stay.
TRgb ArtPixelColour(TRgb pixel, TRgb background, const TArtPalette& palette);
