// The main window's colours: what it keeps drawn (the reticle) and the
// suggestion list under its fields follow the window's colour mode.
#include "app/MainFormCPP.h"

#include "winsys/DarkWindows.h"

namespace {

// The suggestion list's rows in dark mode: a field's face and text, the
// highlight, and dimmed text for the notes.
TListColours DarkListColours() {
    const auto rgb = [](int slot) { return ColorToRGB(SchemeSlot(TColourMode::Dark, slot)); };
    return TListColours{rgb(colourslot::Window), rgb(colourslot::WindowText),
                        rgb(colourslot::Highlight), rgb(colourslot::HighlightText),
                        rgb(colourslot::GrayText)};
}

} // namespace

void TMainForm::ColoursChanged() {
    // The reticle is made in the colours of the moment: again when they change
    // (the form then paints everything anew).
    CreateTargetBitmap();
    ShowSuggestionColours();
}

void TMainForm::ShowSuggestionColours() {
    if (!Suggestions)
        return;
    const bool dark = ColourMode() == TColourMode::Dark;
    if (dark)
        Suggestions->SetColours(DarkListColours());
    else if (SuggestionsDark)
        Suggestions->SetColours(SystemListColours());
    SuggestionsDark = dark;
    ThemeSuggestionList();
}

void TMainForm::ThemeSuggestionList() {
    HWND popup = Suggestions ? Suggestions->Window() : nullptr;
    HWND list = popup ? GetWindow(popup, GW_CHILD) : nullptr;
    const TControlTheme theme = ControlTheme(ColourMode(), TControlKind::List);
    // Asked at every showing: only a change reaches the window.
    if (!list || theme.Own == (DarkThemedSuggestions == list))
        return;
    winsys::SetControlTheme(list, theme.Own ? theme.AppName : nullptr,
                            theme.Own ? theme.IdList : nullptr);
    DarkThemedSuggestions = theme.Own ? list : nullptr;
}
