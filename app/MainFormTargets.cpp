// The swap targets: three glyphs that, dragged onto a combo box, swap its text
// with the text of the combo box they stand beside.
#include "app/MainFormCPP.h"

namespace {

// The glyph is black and white; it is shown in the button colours of the
// moment the window is built.
TColor RecolouredPixel(COLORREF original) {
    if (original == RGB(0, 0, 0))
        return clBtnShadow;
    if (original == RGB(255, 255, 255))
        return clBtnFace;
    return original;
}

} // namespace

void TMainForm::CreateTargetBitmap() {
    TBitmap glyph;
    glyph.LoadFromResourceName(GetModuleHandleA(nullptr), "ID_BITMAP_TARGET");
    TargetBitmap = std::make_unique<TBitmap>();
    TargetBitmap->SetWidth(glyph.Width());
    TargetBitmap->SetHeight(glyph.Height());
    for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < glyph.Width(); ++x)
            TargetBitmap->Canvas()->SetPixel(x, y, RecolouredPixel(glyph.Canvas()->Pixel(x, y)));
}

void TMainForm::InitTargets() {
    TargetFileName->Tag = reinterpret_cast<std::intptr_t>(cbProgram);
    TargetParams->Tag = reinterpret_cast<std::intptr_t>(cbParameters);
    TargetWorkingDir->Tag = reinterpret_cast<std::intptr_t>(cbWorkingDir);
}

void TMainForm::TargetDraw(TObject* Sender) {
    auto* target = dynamic_cast<TPaintBox*>(Sender);
    if (target && target->Canvas())
        target->Canvas()->Draw(0, 0, *TargetBitmap);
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
