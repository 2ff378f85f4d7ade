/*
 * Paints a shape, a box drawn by its OnPaint handler and an image, and reads layout properties for
 * them. Keys and events not known here go on to TGraphicControl. An image with an icon name shows
 * the icon, otherwise its bitmap; the icon is loaded while painting and kept for later paints.
 */
#include "classlib/ExtCtrls.h"

#include "classlib/ArtSize.h"
#include "classlib/Exception.h"
#include "classlib/LayoutReader.h"
#include "classlib/Resources.h"

#include <oleacc.h>

#include <algorithm>

// A shape is decoration: screen readers do not see it (KindAccessibleRole 0).
void TShape::Paint(TCanvas& canvas) {
    // A pen of 1 at 144 DPI becomes 1.5, rounded to 2 pixels.
    canvas.Rectangle(RECT{0, 0, Width(), Height()}, PenColor, ScaleLineToDpi(PenWidth, Dpi()),
                     BrushColor);
}

void TShape::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "pen") {
        PenColor = ColorFromName(property.Text(0), property.Line);
        PenWidth = property.Int(1);
    } else if (property.Key == "brush")
        BrushColor = ColorFromName(property.Text(), property.Line);
    else
        TGraphicControl::ReadProperty(property);
}

void TPaintBox::Paint(TCanvas& canvas) {
    if (!OnPaint)
        return;
    FCanvas = &canvas;
    // The destructor clears FCanvas even when the handler throws, so no pointer to the canvas
    // outlives the paint.
    struct TClearCanvas {
        TCanvas*& Slot;
        ~TClearCanvas() { Slot = nullptr; }
    } clear{FCanvas};
    OnPaint(this);
}

LONG TPaintBox::KindAccessibleRole() const {
    return ROLE_SYSTEM_GRAPHIC;
}

bool TPaintBox::AssignEvent(const AnsiString& event, const TAnyEvent& handler) {
    if (event == "OnPaint") {
        OnPaint = handler.Notify;
        // False when the handler is of another kind, as its Notify member is then empty.
        return static_cast<bool>(OnPaint);
    }
    return TGraphicControl::AssignEvent(event, handler);
}

void TImage::Paint(TCanvas& canvas) {
    if (!FIconName.empty()) {
        // Drawn at the image's own size: never stretched.
        const int box = std::min(Width(), Height());
        const int size = NearestArtSize(box, FIconSizes, box);
        // Centred: a 32-pixel icon in a 48 by 32 image is drawn at 8, 0.
        if (HICON icon = IconImage(size))
            DrawIconEx(canvas.Handle(), (Width() - size) / 2, (Height() - size) / 2, icon, size,
                       size, 0, nullptr, DI_NORMAL);
    } else if (!FBitmap.Empty())
        canvas.Draw(0, 0, FBitmap);
}

LONG TImage::KindAccessibleRole() const {
    return ROLE_SYSTEM_GRAPHIC;
}

void TImage::SetIconResource(const AnsiString& name) {
    FIconName = name;
    FIconSizes = IconResourceSizes(name.c_str());
    // The kept icon belongs to the old name; dropping it makes the next paint load the new one.
    FIcon.Reset();
    FIconSize = 0;
    Invalidate();
}

HICON TImage::IconImage(int size) {
    // One size is kept at a time. A failed load leaves FIcon empty, so the next paint tries again.
    if (size != FIconSize || !FIcon) {
        FIcon.Reset(static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), FIconName.c_str(), IMAGE_ICON, size, size, 0)));
        FIconSize = size;
    }
    return FIcon.Get();
}

void TImage::AdjustSize() {
    if (!FBitmap.Empty())
        SetBounds(Left(), Top(), FBitmap.Width(), FBitmap.Height());
}

void TImage::ReadProperty(const TLayoutProperty& property) {
    if (property.Key == "icon") {
        if (IconResourceSizes(property.Text().c_str()).empty())
            LayoutError(property.Line, "the icon resource " + property.Text() + " is missing");
        SetIconResource(property.Text());
    } else if (property.Key == "bitmap") {
        FBitmap.LoadFromResourceName(GetModuleHandleA(nullptr), property.Text());
        if (AutoSize)
            AdjustSize();
    } else if (property.Key == "autosize") {
        // The two keys work in either order: a bitmap read earlier sizes the control here, a later
        // one when it is loaded.
        AutoSize = true;
        AdjustSize();
    } else
        TGraphicControl::ReadProperty(property);
}
