#include "classlib/ExtCtrls.h"

#include "classlib/Exception.h"
#include "classlib/LayoutReader.h"

void TShape::Paint(TCanvas& canvas) {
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
    struct TClearCanvas {
        TCanvas*& Slot;
        ~TClearCanvas() { Slot = nullptr; }
    } clear{FCanvas};
    OnPaint(this);
}

bool TPaintBox::AssignEvent(const AnsiString& event, const TAnyEvent& handler) {
    if (event == "OnPaint") {
        OnPaint = handler.Notify;
        return static_cast<bool>(OnPaint);
    }
    return TGraphicControl::AssignEvent(event, handler);
}

void TImage::Paint(TCanvas& canvas) {
    if (FIcon)
        DrawIconEx(canvas.Handle(), 0, 0, FIcon, Width(), Height(), 0, nullptr, DI_NORMAL);
    else if (!FBitmap.Empty())
        canvas.Draw(0, 0, FBitmap);
}

void TImage::SetIcon(HICON icon) {
    FIcon = icon;
    if (AutoSize)
        AdjustSize();
    Invalidate();
}

void TImage::AdjustSize() {
    if (FIcon) {
        ICONINFO info{};
        if (!GetIconInfo(FIcon, &info))
            return;
        // GetIconInfo hands out copies of the icon's bitmaps.
        classlib::TGdiBitmap mask(info.hbmMask);
        classlib::TGdiBitmap colour(info.hbmColor);
        BITMAP bitmap{};
        GetObjectA(info.hbmMask, sizeof bitmap, &bitmap);
        // A monochrome icon stacks its AND and XOR masks in one bitmap.
        const int height = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
        SetBounds(Left(), Top(), bitmap.bmWidth, height);
    } else if (!FBitmap.Empty())
        SetBounds(Left(), Top(), FBitmap.Width(), FBitmap.Height());
}

void TImage::ReadProperty(const TLayoutProperty& property) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (property.Key == "icon") {
        FIcon = static_cast<HICON>(LoadImageA(instance, property.Text().c_str(), IMAGE_ICON,
                                              Width(), Height(), LR_SHARED));
        if (!FIcon)
            LayoutError(property.Line, "the icon resource " + property.Text() + " is missing");
    } else if (property.Key == "bitmap")
        FBitmap.LoadFromResourceName(instance, property.Text());
    else if (property.Key == "autosize")
        AutoSize = true;
    else
        TGraphicControl::ReadProperty(property);
}
