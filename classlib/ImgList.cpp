#include "classlib/ImgList.h"

#include "classlib/Exception.h"
#include "classlib/LayoutReader.h"

#include <utility>

HIMAGELIST TImageList::Handle() const {
    if (!FHandle && !FResourceName.empty())
        LoadImages();
    return FHandle.Get();
}

int TImageList::Count() const {
    HIMAGELIST list = Handle();
    return list ? ImageList_GetImageCount(list) : 0;
}

void TImageList::Draw(HDC dc, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= Count())
        return;
    ImageList_DrawEx(FHandle.Get(), index, dc, x, y, 0, 0, CLR_NONE, CLR_NONE,
                     enabled ? ILD_TRANSPARENT : ILD_TRANSPARENT | ILD_BLEND50);
}

void TImageList::LoadImages() const {
    classlib::TGdiBitmap strip(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), FResourceName.c_str(), IMAGE_BITMAP, 0, 0, 0)));
    classlib::TImageListHandle list(
        ImageList_Create(Width, Height, ILC_COLOR24 | ILC_MASK, FCapacity, FCapacity));
    if (!strip || !list || ImageList_AddMasked(list.Get(), strip.Get(), RGB(255, 0, 255)) < 0)
        throw Exception("The images of " + Name + " could not be made");
    FHandle = std::move(list);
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
    } else
        TComponent::ReadProperty(property);
}
