#include "classlib/ImgList.h"

#include "classlib/ArtBitmap.h"
#include "classlib/Exception.h"
#include "classlib/HighContrast.h"
#include "classlib/LayoutReader.h"

#include <climits>
#include <utility>

SIZE TImageList::ImageSize(int dpi) const {
    if (FResourceName.empty())
        return SIZE{Width, Height};
    // A menu grows with its images: there is no limit to their size.
    const int width = BitmapArtSize(FResourceName, Width, dpi, INT_MAX);
    // Multiplying before dividing keeps the proportions in whole numbers: 16 by 12 images at width
    // 24 give 12 * 24 / 16 = 18, where 12 / 16 first would give 0.
    return SIZE{width, Height * width / Width};
}

HIMAGELIST TImageList::Handle(int dpi) const {
    if (FResourceName.empty())
        return nullptr;
    const SIZE size = ImageSize(dpi);
    // The choice goes by image width, not DPI, so a higher DPI for which the art offers nothing
    // larger shares the base list.
    if (size.cx == Width) {
        if (!FHandle)
            FHandle = LoadImages(size);
        return FHandle.Get();
    }
    if (!FScaledHandle || FScaledWidth != size.cx) {
        // LoadImages raises before anything is assigned, so a failure leaves the earlier list and
        // its width matching. Success replaces that list, so callers should ask again for each DPI
        // rather than store the handle.
        FScaledHandle = LoadImages(size);
        FScaledWidth = size.cx;
    }
    return FScaledHandle.Get();
}

int TImageList::Count(int dpi) const {
    HIMAGELIST list = Handle(dpi);
    return list ? ImageList_GetImageCount(list) : 0;
}

void TImageList::Draw(HDC dc, int x, int y, int index, bool enabled, int dpi,
                      TColourMode mode) const {
    if (index < 0 || index >= Count(dpi))
        return;
    const TArtPalette palette = SystemArtPalette(mode);
    if (Recolours(palette)) {
        DrawRecoloured(dc, x, y, index, dpi, palette);
        return;
    }
    ImageList_DrawEx(Handle(dpi), index, dc, x, y, 0, 0, CLR_NONE, CLR_NONE,
                     enabled ? ILD_TRANSPARENT : ILD_TRANSPARENT | ILD_BLEND50);
}

void TImageList::DrawRecoloured(HDC dc, int x, int y, int index, int dpi,
                                const TArtPalette& palette) const {
    // The image is drawn on the key colour, then every pixel that is not
    // the key in the palette's colours.
    const COLORREF key = RGB(255, 0, 255);
    const SIZE size = ImageSize(dpi);
    TBitmap image;
    image.SetWidth(size.cx);
    image.SetHeight(size.cy);
    image.Canvas()->FillRect(RECT{0, 0, size.cx, size.cy}, static_cast<TColor>(key));
    ImageList_DrawEx(Handle(dpi), index, image.Dc(), 0, 0, 0, 0, CLR_NONE, CLR_NONE,
                     ILD_TRANSPARENT);
    RecolourArt(image, key, palette);
    if (palette.HighContrast)
        BitBlt(dc, x, y, size.cx, size.cy, image.Dc(), 0, 0, SRCCOPY);
    else // dark mode leaves the key out, as light mode leaves out the mask
        GdiTransparentBlt(dc, x, y, size.cx, size.cy, image.Dc(), 0, 0, size.cx, size.cy, key);
}

winsys::TImageListHandle TImageList::LoadImages(SIZE size) const {
    const AnsiString name = ArtResourceName(FResourceName, Width, size.cx);
    winsys::TGdiBitmap strip(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, 0)));
    winsys::TImageListHandle list(
        ImageList_Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, FCapacity, FCapacity));
    // The number of images follows from the strip's width divided by size.cx. FCapacity is only
    // the initial room and the growth step, not a limit.
    if (!strip || !list || ImageList_AddMasked(list.Get(), strip.Get(), RGB(255, 0, 255)) < 0)
        throw Exception("The images of " + Name + " could not be made");
    return list;
}

void TImageList::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "size") {
        Width = property.Int(0);
        Height = property.Int(1);
    } else if (property.Key == "images") { // images <bitmap resource> <room for how many>
        // Only looked up here: a missing resource is a fault of the layout,
        // reported with the form, while the pictures wait for first use.
        if (!FindResourceA(GetModuleHandleA(nullptr), property.Text(0).c_str(), RT_BITMAP))
            LayoutError(property.Line, "the bitmap resource " + property.Text(0) + " is missing");
        FResourceName = property.Text(0);
        FCapacity = property.Int(1);
        FHandle.Reset();
        FScaledHandle.Reset();
    } else
        TComponent::ReadProperty(property);
}
