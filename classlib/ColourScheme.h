#pragma once
// The colours a window is drawn in: the app mode that the user chose (light
// or dark), high contrast going before both, and the colour of each part of a
// window in each mode. Portable: the decisions are tested on every build.
#include <cstdint>
#include <vector>

// A colour: either an RGB value (0x00BBGGRR) or, with the top bit set, one of
// the system's colours (COLOR_* index), turned into RGB only when it is used.
using TColor = std::uint32_t;
constexpr TColor SystemColor(int index) {
    return 0x80000000u | static_cast<TColor>(index);
}
constexpr bool IsSystemColor(TColor color) {
    return (color & 0x80000000u) != 0;
}

enum class TColourMode {
    Light,        // the system's colours, as the program always drew
    Dark,         // the program's own dark colours and the system's dark themes
    HighContrast, // the user's high-contrast colours: the system's, as in light
};

// AppsUseLightTheme as the registry holds it: whether it is there, its type
// (REG_*) and its bytes.
struct TAppModeValue {
    bool Found = false;
    unsigned long Type = 0;
    std::vector<unsigned char> Data;
};
constexpr unsigned long kRegDword = 4; // REG_DWORD

// High contrast when it is on; else dark when AppsUseLightTheme is a DWORD
// holding 0; light otherwise (no value, 1, or a value of another type).
TColourMode ColourModeFrom(bool highContrast, const TAppModeValue& appsUseLightTheme);

// The system's colour slots that the program's windows are drawn in (the
// COLOR_* indices of the platform, which this portable header cannot name).
namespace colourslot {
constexpr int ActiveCaption = 2; // the title strip
constexpr int Menu = 4;
constexpr int Window = 5; // fields and lists
constexpr int MenuText = 7;
constexpr int WindowText = 8;
constexpr int CaptionText = 9;
constexpr int Highlight = 13;
constexpr int HighlightText = 14;
constexpr int BtnFace = 15;   // the face of every window
constexpr int BtnShadow = 16; // the reticle's lines, a disabled label
constexpr int GrayText = 17;  // disabled texts, the list's dimmed notes
constexpr int BtnText = 18;   // the outline, check boxes' texts
constexpr int InfoText = 23;  // hints
constexpr int InfoBk = 24;
constexpr int BtnHighlight = 20; // the light edge of a raised button
} // namespace colourslot

// The colour that `designed` (as a layout or a control names it) is drawn in
// for `mode`. Light and high contrast keep it as it is, so the system's own
// colour is used; dark mode gives each system colour that the program uses
// its dark counterpart (a fixed colour stays).
TColor SchemeColour(TColourMode mode, TColor designed);

// A colour from the system's own, as dark mode maps it; `designed` when the
// mode keeps the system's colours.
inline TColor SchemeSlot(TColourMode mode, int slot) {
    return SchemeColour(mode, SystemColor(slot));
}

// The kinds of the system's controls that the program's windows hold.
enum class TControlKind { PushButton, CheckBox, ComboBox, ComboEdit, ComboList, List, Tooltip };

// The visual-styles theme a control is given (SetWindowTheme's two texts).
// `Own` false: the system's own theme, as a light window has it.
struct TControlTheme {
    bool Own = false;
    const wchar_t* AppName = nullptr;
    const wchar_t* IdList = nullptr;
};

// The theme of each kind of control in each mode: in dark mode the system's
// dark themes where Windows has one; a check box draws without visual styles,
// since the themed one draws its caption in the theme's (black) text colour
// whatever the window asks, and the classic one in the window's colours.
TControlTheme ControlTheme(TColourMode mode, TControlKind kind);

// A picture drawn in two colours and the shades between them (text
// smoothing) shown in two others: `pixel`, a shade from `from` to `fromInk`,
// becomes the same shade from `to` to `toInk`. Colours as 0x00BBGGRR.
std::uint32_t RecolourShade(std::uint32_t pixel, std::uint32_t from, std::uint32_t fromInk,
                            std::uint32_t to, std::uint32_t toInk);
