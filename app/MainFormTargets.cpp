// The swap targets: three glyphs that, dragged onto a combo box, swap its text
// with the text of the combo box they stand beside.
#include "app/MainFormCPP.h"

#include "classlib/ArtBitmap.h"
#include "classlib/HighContrast.h"

#include <algorithm>

namespace {

const char kTargetGlyph[] = "ID_BITMAP_TARGET";

// The glyph is black and white; it is shown in the button colours of the
// moment it is made (again after the user changes them), and under high
// contrast in the button text colour on the button face.
TColor RecolouredPixel(COLORREF original, const TArtPalette& palette) {
    if (palette.HighContrast)
        return ArtPixelColour(original, RGB(255, 255, 255), palette);
    if (original == RGB(0, 0, 0))
        return clBtnShadow;
    if (original == RGB(255, 255, 255))
        return clBtnFace;
    return original;
}

// In dark mode the button colours are dark mode's: light lines on the dark face.
std::unique_ptr<TBitmap> RecolouredGlyph(const AnsiString& resource, TColourMode mode) {
    TBitmap glyph;
    glyph.LoadFromResourceName(GetModuleHandleA(nullptr), resource);
    const TArtPalette palette = SystemArtPalette();
    auto recoloured = std::make_unique<TBitmap>();
    recoloured->SetWidth(glyph.Width());
    recoloured->SetHeight(glyph.Height());
    for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < glyph.Width(); ++x)
            recoloured->Canvas()->SetPixel(
                x, y, SchemeColour(mode, RecolouredPixel(glyph.Canvas()->Pixel(x, y), palette)));
    return recoloured;
}

} // namespace

void TMainForm::CreateTargetBitmap() {
    TargetBitmap = RecolouredGlyph(kTargetGlyph, ColourMode());
    ScaledTargetBitmap.reset();
}

const TBitmap& TMainForm::TargetBitmapFor(const TPaintBox& target) {
    const int size = BitmapArtSize(kTargetGlyph, TargetBitmap->Width(), target.Dpi(),
                                   std::min(target.Width(), target.Height()));
    if (size == TargetBitmap->Width())
        return *TargetBitmap;
    // A larger reticle is made when a target first needs it, in the colours
    // of that moment.
    if (!ScaledTargetBitmap || ScaledTargetBitmap->Width() != size)
        ScaledTargetBitmap = RecolouredGlyph(
            ArtResourceName(kTargetGlyph, TargetBitmap->Width(), size), ColourMode());
    return *ScaledTargetBitmap;
}

void TMainForm::InitTargets() {
    TargetFileName->Tag = reinterpret_cast<std::intptr_t>(cbProgram);
    TargetParams->Tag = reinterpret_cast<std::intptr_t>(cbParameters);
    TargetWorkingDir->Tag = reinterpret_cast<std::intptr_t>(cbWorkingDir);
}

void TMainForm::TargetDraw(TObject* Sender) {
    auto* target = dynamic_cast<TPaintBox*>(Sender);
    if (!target || !target->Canvas())
        return;
    // A reticle smaller than its target stands in the middle, on the window's face.
    const TBitmap& bitmap = TargetBitmapFor(*target);
    target->Canvas()->Draw((target->Width() - bitmap.Width()) / 2,
                           (target->Height() - bitmap.Height()) / 2, bitmap);
}

void TMainForm::cbWorkingDirDragOver(TObject*, TObject*, int, int, TDragState, bool& Accept) {
    // Only the three targets can be dragged in this window.
    Accept = true;
}

void TMainForm::TargetWorkingDirEndDrag(TObject* Sender, TObject* Target, int, int) {
    auto* target = dynamic_cast<TControl*>(Target);
    TComboBox* bound = BoundComboBox(Sender);
    // No target: dropped where nothing accepts it, or cancelled.
    if (!target || !bound)
        return;
    // Only the texts change; the lists stay as they are.
    const AnsiString targetText = target->GetText();
    target->SetText(bound->GetText());
    bound->SetText(targetText);
}
