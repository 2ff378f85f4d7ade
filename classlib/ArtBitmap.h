#pragma once
// Bitmaps of the program's art at the size that a window needs.
#include "classlib/ArtSize.h"
#include "classlib/Graphics.h"

#include <memory>
#include <vector>

// The size in which the bitmap art `name`, drawn at `baseSize` pixels for 96
// DPI, is shown in a window at `dpi` that has `room` pixels for it: the
// nearest size that the program's resources hold. At 96 DPI this is the base
// size, found without looking at the resources.
int BitmapArtSize(const AnsiString& name, int baseSize, int dpi, int room);

// A picture of the program's art: the base size is loaded with it, a larger
// size when a window first needs it (the last one asked for is kept, so a
// window that stays on its monitor loads it once).
class TArtBitmap {
  public:
    TArtBitmap() = default;
    TArtBitmap(const TArtBitmap&) = delete;
    TArtBitmap& operator=(const TArtBitmap&) = delete;

    // Loads the picture at its base size; raises when the resource is missing.
    void LoadFromResourceName(const AnsiString& name);
    bool Empty() const { return FBase.Empty(); }
    // The picture for a window at `dpi` with `room` pixels for it.
    TBitmap& ForDpi(int dpi, int room);

  private:
    AnsiString FName;
    TBitmap FBase;
    std::unique_ptr<TBitmap> FScaled;
};
