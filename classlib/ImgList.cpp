#include "classlib/ImgList.h"

#include "classlib/LayoutReader.h"

int TImageList::Count() const {
    return FHandle ? ImageList_GetImageCount(FHandle.Get()) : 0;
}

void TImageList::Draw(HDC dc, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= Count())
        return;
    ImageList_DrawEx(FHandle.Get(), index, dc, x, y, 0, 0, CLR_NONE, CLR_NONE,
                     enabled ? ILD_TRANSPARENT : ILD_TRANSPARENT | ILD_BLEND50);
}

void TImageList::AddMaskedResource(const AnsiString& name, int capacity, int line) {
    classlib::TGdiBitmap strip(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, 0)));
    if (!strip)
        LayoutError(line, "the bitmap resource " + name + " is missing");
    FHandle.Reset(ImageList_Create(Width, Height, ILC_COLOR24 | ILC_MASK, capacity, capacity));
    if (!FHandle || ImageList_AddMasked(FHandle.Get(), strip.Get(), RGB(255, 0, 255)) < 0)
        LayoutError(line, "the images of " + Name + " could not be made");
}

void TImageList::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "size") {
        Width = property.Int(0);
        Height = property.Int(1);
    } else if (property.Key == "images") // images <bitmap resource> <room for how many>
        AddMaskedResource(property.Text(0), property.Int(1), property.Line);
    else
        TComponent::ReadProperty(property);
}
