#pragma once
// A list of equally sized images with a transparency mask.
#include "classlib/ArtColours.h"
#include "classlib/ColourScheme.h"
#include "classlib/Component.h"
#include "winsys/WinHandles.h"

class TImageList : public TComponent {
  public:
    using TComponent::TComponent;

    // The size of the images at 96 DPI.
    int Width = 16;
    int Height = 16;
    // The size of the images drawn in a window at `dpi`: the nearest size
    // that the art offers (the images at 96 DPI are named by the layout, the
    // larger ones carry their width after the name: MENU_IMAGES_24).
    SIZE ImageSize(int dpi) const;
    // The system's image list for a window at `dpi`. The images are cut from
    // their bitmap resource on first use, not with the form: raises when they
    // cannot be made. The list of the last DPI other than 96 is kept beside
    // the one at 96 DPI.
    HIMAGELIST Handle(int dpi = 96) const;
    void HandleNeeded(int dpi = 96) const { Handle(dpi); }
    int Count(int dpi = 96) const;
    // In a window drawn in `mode`: dark mode lightens the images' outlines.
    void Draw(HDC dc, int x, int y, int index, bool enabled, int dpi = 96,
              TColourMode mode = TColourMode::Light) const;

    void ReadProperty(const TLayoutProperty& property) override;

  private:
    // Under high contrast: the image in the user's colours; in dark mode with
    // its outlines lightened (see ArtPixelColour).
    void DrawRecoloured(HDC dc, int x, int y, int index, int dpi, const TArtPalette& palette) const;
    // Cuts the bitmap resource of the images at `size` into images; its
    // magenta pixels are transparent.
    winsys::TImageListHandle LoadImages(SIZE size) const;

    AnsiString FResourceName; // the bitmap resource that holds the images side by side
    int FCapacity = 0;
    mutable winsys::TImageListHandle FHandle; // at 96 DPI
    mutable winsys::TImageListHandle FScaledHandle;
    mutable int FScaledWidth = 0;
};
