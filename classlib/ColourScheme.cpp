#include "classlib/ColourScheme.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

TColourMode ColourModeFrom(bool highContrast, const TAppModeValue& appsUseLightTheme) {
    if (highContrast)
        return TColourMode::HighContrast;
    const TAppModeValue& value = appsUseLightTheme;
    // Only a DWORD says anything; a value of another type is no choice.
    if (!value.Found || value.Type != kRegDword || value.Data.size() != 4)
        return TColourMode::Light;
    const bool zero = std::all_of(value.Data.begin(), value.Data.end(),
                                  [](unsigned char byte) { return byte == 0; });
    return zero ? TColourMode::Dark : TColourMode::Light;
}

namespace {

// Dark mode's colours, chosen as Windows' own dark apps draw theirs: a face
// near #202020, fields and menus a step lighter, text white, a mid-grey
// highlight. As 0x00BBGGRR; every value here is a grey, so the order of the
// channels does not matter.
struct TDarkSlot {
    int Slot;
    TColor Dark;
};
constexpr TDarkSlot kDarkSlots[] = {
    {colourslot::BtnFace, 0x202020},       // #202020 the face of every window
    {colourslot::BtnText, 0xFFFFFF},       // #FFFFFF check boxes' texts, the outline
    {colourslot::WindowText, 0xFFFFFF},    // #FFFFFF labels and fields' texts
    {colourslot::Window, 0x2B2B2B},        // #2B2B2B fields and the suggestion list
    {colourslot::ActiveCaption, 0x383838}, // #383838 the title strip
    {colourslot::CaptionText, 0xFFFFFF},   // #FFFFFF its caption
    {colourslot::Highlight, 0x505050},     // #505050 the highlighted row or item
    {colourslot::HighlightText, 0xFFFFFF}, // #FFFFFF its text
    {colourslot::GrayText, 0x9A9A9A},      // #9A9A9A disabled texts, dimmed notes
    {colourslot::BtnShadow, 0xB0B0B0},     // #B0B0B0 the reticle's lines, light on dark
    {colourslot::BtnHighlight, 0x6A6A6A},  // #6A6A6A a picker button's frame
    {colourslot::Menu, 0x2B2B2B},          // #2B2B2B the menu
    {colourslot::MenuText, 0xFFFFFF},      // #FFFFFF its items
    {colourslot::InfoBk, 0x2B2B2B},        // #2B2B2B hints
    {colourslot::InfoText, 0xFFFFFF},      // #FFFFFF their text
};

} // namespace

TColor SchemeColour(TColourMode mode, TColor designed) {
    if (mode != TColourMode::Dark || !IsSystemColor(designed))
        return designed;
    const int slot = static_cast<int>(designed & 0xFF);
    for (const TDarkSlot& entry : kDarkSlots)
        if (entry.Slot == slot)
            return entry.Dark;
    return designed;
}

TControlTheme ControlTheme(TColourMode mode, TControlKind kind) {
    if (mode != TColourMode::Dark)
        return {};
    switch (kind) {
    case TControlKind::PushButton:
    case TControlKind::ComboList:
    case TControlKind::List:
    case TControlKind::Tooltip:
        return {true, L"DarkMode_Explorer", nullptr};
    case TControlKind::ComboBox:
    case TControlKind::ComboEdit:
        // The common file dialog's dark theme holds the dark combo box and edit.
        return {true, L"DarkMode_CFD", nullptr};
    case TControlKind::CheckBox:
        // Two empty texts: drawn without visual styles.
        return {true, L"", L""};
    }
    return {};
}

namespace {

int Channel(std::uint32_t colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

} // namespace

std::uint32_t RecolourShade(std::uint32_t pixel, std::uint32_t from, std::uint32_t fromInk,
                            std::uint32_t to, std::uint32_t toInk) {
    // How far the pixel stands from the paper towards the ink, in the
    // channel where the two differ most (smoothing mixes all channels alike).
    int widest = 0;
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(fromInk, shift) - Channel(from, shift)) >
            std::abs(Channel(fromInk, widest) - Channel(from, widest)))
            widest = shift;
    const int span = Channel(fromInk, widest) - Channel(from, widest);
    if (span == 0)
        return pixel == from ? to : pixel;
    const double t = std::clamp(
        static_cast<double>(Channel(pixel, widest) - Channel(from, widest)) / span, 0.0, 1.0);
    std::uint32_t shown = 0;
    for (int shift : {0, 8, 16}) {
        const double value = Channel(to, shift) + t * (Channel(toInk, shift) - Channel(to, shift));
        shown |= static_cast<std::uint32_t>(value + 0.5) << shift;
    }
    return shown;
}
