// The hot-key field's value and a shortcut file's key, and which key the
// Shortcut Key window offers first.
#include "app/ShortcutKeyValue.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// MakeShortcutKey takes the key code first and the modifier bits second; the tests join those bits
// here with a bitwise or.
constexpr std::uint8_t kCtrlAlt = kKeyControl | kKeyAlt;
constexpr std::uint8_t kHome = 0x24, kF5 = 0x74, kNumpad7 = 0x67, kDivide = 0x6F;

// Each row is checked in both directions, so a row must hold a pair that maps back to itself. The
// link form drops kKeyExtended, and the way back has to restore it from the key code alone: Home
// regains the bit, while keypad 7 must come back without it.
TEST(ShortcutKeyValue, TheFieldsValueAndTheLinksKeyTranslateBothWays) {
    const struct {
        const char* what;
        std::uint16_t field;
        std::uint16_t link;
    } cases[] = {
        {"a letter", MakeShortcutKey('R', kCtrlAlt), MakeShortcutKey('R', kCtrlAlt)},
        {"every modifier", MakeShortcutKey(kF5, kKeyShift | kCtrlAlt),
         MakeShortcutKey(kF5, kKeyShift | kCtrlAlt)},
        // The navigation block is extended in the field, plain in the file.
        {"Home", MakeShortcutKey(kHome, kCtrlAlt | kKeyExtended), MakeShortcutKey(kHome, kCtrlAlt)},
        {"keypad divide", MakeShortcutKey(kDivide, kKeyAlt | kKeyExtended),
         MakeShortcutKey(kDivide, kKeyAlt)},
        {"keypad 7 is not extended", MakeShortcutKey(kNumpad7, kCtrlAlt),
         MakeShortcutKey(kNumpad7, kCtrlAlt)},
        {"no key", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LinkKeyFromField(c.field), c.link);
        EXPECT_EQ(FieldValueFromLink(c.link), c.field);
    }
}

// A value whose key code is 0 becomes 0 whatever its modifiers, so Ctrl+Alt alone is the same as
// no key. Bits beyond the known modifiers are masked off, not rejected.
TEST(ShortcutKeyValue, ModifiersWithoutAKeyOrUnknownBitsDoNotReachTheFile) {
    EXPECT_EQ(LinkKeyFromField(MakeShortcutKey(0, kCtrlAlt)), 0);
    EXPECT_EQ(FieldValueFromLink(MakeShortcutKey(0, kKeyShift)), 0);
    EXPECT_EQ(LinkKeyFromField(MakeShortcutKey('K', 0xF0 | kKeyAlt)),
              MakeShortcutKey('K', kKeyAlt));
    // This direction gets one more stray bit than the one above (0xF8 against 0xF0), and still
    // just Alt is left beside K.
    EXPECT_EQ(FieldValueFromLink(MakeShortcutKey('K', 0xF8 | kKeyAlt)),
              MakeShortcutKey('K', kKeyAlt));
}

// An absent value and a stored 0 count alike as having no key: with 0 for the Start menu and D for
// the Desktop, D is offered.
TEST(ShortcutKeyValue, TheStartMenuKeyComesFirstThenTheDesktopsThenCtrlAltR) {
    const std::uint16_t start = MakeShortcutKey('S', kCtrlAlt);
    const std::uint16_t desktop = MakeShortcutKey('D', kCtrlAlt);
    const struct {
        const char* what;
        std::optional<std::uint16_t> startMenu;
        std::optional<std::uint16_t> desktop;
        std::uint16_t offered;
    } cases[] = {
        {"both have one", start, desktop, start},
        {"only the Desktop's has one", std::uint16_t{0}, desktop, desktop},
        {"no Start menu shortcut", std::nullopt, desktop, desktop},
        {"only the Start menu has one", start, std::nullopt, start},
        {"neither has one", std::uint16_t{0}, std::uint16_t{0}, kDefaultShortcutKey},
        {"no shortcuts", std::nullopt, std::nullopt, kDefaultShortcutKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OfferedShortcutKey(c.startMenu, c.desktop), c.offered);
    }
    // The table compares with the constant itself and would follow a change of it, so its value is
    // pinned here.
    EXPECT_EQ(kDefaultShortcutKey, MakeShortcutKey('R', kCtrlAlt));
}

} // namespace
