// The colour mode from the user's settings, the colour of each part of a
// window in each mode, and the theme each kind of control gets.
#include "classlib/ArtColours.h"
#include "classlib/ColourScheme.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

TAppModeValue dword(unsigned value) {
    TAppModeValue found{true, kRegDword, {}};
    for (int shift : {0, 8, 16, 24})
        found.Data.push_back(static_cast<unsigned char>(value >> shift));
    return found;
}

TEST(ColourScheme, TheModeFollowsAppsUseLightThemeAfterHighContrast) {
    const unsigned long regSz = 1, regBinary = 3, regQword = 11;
    const struct {
        const char* name;
        bool highContrast;
        TAppModeValue value;
        TColourMode mode;
    } cases[] = {
        {"no value: light, as always", false, {}, TColourMode::Light},
        {"0: dark", false, dword(0), TColourMode::Dark},
        {"1: light", false, dword(1), TColourMode::Light},
        {"another number: not dark", false, dword(2), TColourMode::Light},
        {"a text \"0\": no DWORD, light", false, {true, regSz, {'0', 0}}, TColourMode::Light},
        {"four zero bytes of another type: light",
         false,
         {true, regBinary, {0, 0, 0, 0}},
         TColourMode::Light},
        {"a QWORD 0: light", false, {true, regQword, {0, 0, 0, 0, 0, 0, 0, 0}}, TColourMode::Light},
        {"a DWORD without its bytes: light", false, {true, kRegDword, {}}, TColourMode::Light},
        {"high contrast before dark", true, dword(0), TColourMode::HighContrast},
        {"high contrast before light", true, dword(1), TColourMode::HighContrast},
        {"high contrast without a value", true, {}, TColourMode::HighContrast},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColourModeFrom(c.highContrast, c.value), c.mode) << c.name;
}

// Every part that the program's windows draw, by the system colour that
// light mode draws it in, and dark mode's colour for it.
TEST(ColourScheme, EachPartHasItsColourInEachMode) {
    const struct {
        const char* part;
        int slot;
        TColor dark;
    } parts[] = {
        {"window face", colourslot::BtnFace, 0x202020},
        {"check box text, outline", colourslot::BtnText, 0xFFFFFF},
        {"label and field text", colourslot::WindowText, 0xFFFFFF},
        {"field and list", colourslot::Window, 0x2B2B2B},
        {"title strip", colourslot::ActiveCaption, 0x383838},
        {"title strip text", colourslot::CaptionText, 0xFFFFFF},
        {"highlight", colourslot::Highlight, 0x505050},
        {"highlighted text", colourslot::HighlightText, 0xFFFFFF},
        {"dimmed text", colourslot::GrayText, 0x9A9A9A},
        {"reticle lines", colourslot::BtnShadow, 0xB0B0B0},
        {"picker button frame", colourslot::BtnHighlight, 0x6A6A6A},
        {"menu", colourslot::Menu, 0x2B2B2B},
        {"menu text", colourslot::MenuText, 0xFFFFFF},
        {"hint", colourslot::InfoBk, 0x2B2B2B},
        {"hint text", colourslot::InfoText, 0xFFFFFF},
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(p.part);
        // Light and high contrast draw the system's own colour, as before.
        EXPECT_EQ(SchemeSlot(TColourMode::Light, p.slot), SystemColor(p.slot));
        EXPECT_EQ(SchemeSlot(TColourMode::HighContrast, p.slot), SystemColor(p.slot));
        EXPECT_EQ(SchemeSlot(TColourMode::Dark, p.slot), p.dark);
    }
}

TEST(ColourScheme, DarkModeKeepsFixedColoursAndUnusedSlots) {
    const TColor magenta = 0xFF00FF, black = 0;
    for (TColourMode mode : {TColourMode::Light, TColourMode::Dark, TColourMode::HighContrast}) {
        EXPECT_EQ(SchemeColour(mode, magenta), magenta);
        EXPECT_EQ(SchemeColour(mode, black), black);
    }
    const int darkShadow = 21; // COLOR_3DDKSHADOW: no part of the program's windows
    EXPECT_EQ(SchemeSlot(TColourMode::Dark, darkShadow), SystemColor(darkShadow));
}

// Light text on dark backgrounds, as a dark mode that reads well needs.
TEST(ColourScheme, DarkTextStandsOutOnItsBackground) {
    const struct {
        int background, text;
    } pairs[] = {
        {colourslot::BtnFace, colourslot::WindowText},
        {colourslot::BtnFace, colourslot::BtnText},
        {colourslot::Window, colourslot::WindowText},
        {colourslot::ActiveCaption, colourslot::CaptionText},
        {colourslot::Highlight, colourslot::HighlightText},
        {colourslot::Window, colourslot::GrayText},
        {colourslot::Menu, colourslot::MenuText},
        {colourslot::InfoBk, colourslot::InfoText},
    };
    for (const auto& pair : pairs) {
        const TColor background = SchemeSlot(TColourMode::Dark, pair.background);
        const TColor text = SchemeSlot(TColourMode::Dark, pair.text);
        // Greys: the low byte is the brightness.
        EXPECT_LT(background & 0xFF, 0x60u) << "slot " << pair.background;
        EXPECT_GE((text & 0xFF) - (background & 0xFF), 0x60u) << "slot " << pair.text;
    }
}

TEST(ColourScheme, EachKindOfControlGetsItsTheme) {
    const auto same = [](const wchar_t* a, const wchar_t* b) {
        return (!a && !b) || (a && b && std::wcscmp(a, b) == 0);
    };
    const struct {
        const char* kind;
        TControlKind control;
        const wchar_t* appName;
        const wchar_t* idList;
    } kinds[] = {
        {"push button", TControlKind::PushButton, L"DarkMode_Explorer", nullptr},
        {"combo box", TControlKind::ComboBox, L"DarkMode_CFD", nullptr},
        {"combo box's edit field", TControlKind::ComboEdit, L"DarkMode_CFD", nullptr},
        {"combo box's list", TControlKind::ComboList, L"DarkMode_Explorer", nullptr},
        {"suggestion list", TControlKind::List, L"DarkMode_Explorer", nullptr},
        {"tooltip", TControlKind::Tooltip, L"DarkMode_Explorer", nullptr},
        {"check box, without visual styles", TControlKind::CheckBox, L"", L""},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        const TControlTheme dark = ControlTheme(TColourMode::Dark, k.control);
        EXPECT_TRUE(dark.Own);
        EXPECT_TRUE(same(dark.AppName, k.appName));
        EXPECT_TRUE(same(dark.IdList, k.idList));
        // Light and high contrast: the system's own theme, never touched.
        EXPECT_FALSE(ControlTheme(TColourMode::Light, k.control).Own);
        EXPECT_FALSE(ControlTheme(TColourMode::HighContrast, k.control).Own);
    }
}

// A smoothed text in the system's colours shown in others: the paper, the
// ink and each shade between land on the same place between the new two.
TEST(ColourScheme, ShadesBetweenPaperAndInkKeepTheirPlace) {
    const std::uint32_t white = 0xFFFFFF, black = 0, field = 0x2B2B2B, light = 0xFFFFFF;
    const struct {
        const char* name;
        std::uint32_t pixel, shown;
    } cases[] = {
        {"paper", white, field},
        {"ink", black, light},
        {"the middle shade", 0x808080, 0x959595},
        {"a shade past the paper stays the paper", 0xFFFFFF, field},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecolourShade(c.pixel, white, black, field, light), c.shown) << c.name;
    // A pixel of a picture in one colour only: only the paper changes.
    EXPECT_EQ(RecolourShade(0x123456, white, white, field, light), 0x123456u);
    EXPECT_EQ(RecolourShade(white, white, white, field, light), field);
}

TEST(ArtColours, DarkModeLightensOutlinesAndKeepsColours) {
    const TRgb magenta = 0xFF00FF, yellow = 0x20B0E0, brown = 0x004060, darkGreen = 0x006000;
    TArtPalette dark;
    dark.Dark = true;
    TArtPalette darkUnderContrast{true, 0xFFFFFF, 0x000000, true};
    const struct {
        const char* name;
        TRgb pixel;
        TArtPalette palette;
        TRgb drawn;
    } cases[] = {
        {"a bright colour stays", yellow, dark, yellow},
        {"the background stays for the caller", magenta, dark, magenta},
        {"a brown outline, halfway to white", brown, dark, 0x80A0B0},
        {"a dark green outline", darkGreen, dark, 0x80B080},
        {"black", 0x000000, dark, 0x808080},
        {"high contrast goes first", brown, darkUnderContrast, 0xFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArtPixelColour(c.pixel, magenta, c.palette), c.drawn) << c.name;
}

} // namespace
