#include "app/ShortcutKeyValue.h"

namespace {

constexpr std::uint8_t kLinkModifiers = kKeyShift | kKeyControl | kKeyAlt;

std::uint8_t VirtualKey(std::uint16_t value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

std::uint8_t Modifiers(std::uint16_t value) {
    return static_cast<std::uint8_t>(value >> 8);
}

// Keys that the keyboard sends with the extended flag, by virtual key: Page
// Up to Down (0x21-0x28), Insert and Delete (0x2D, 0x2E), the Windows and
// menu keys (0x5B-0x5D), the keypad's divide (0x6F) and Num Lock (0x90). The
// field names them by that flag ("Home", not "Num 7").
bool IsExtendedKey(std::uint8_t key) {
    return (key >= 0x21 && key <= 0x28) || key == 0x2D || key == 0x2E ||
           (key >= 0x5B && key <= 0x5D) || key == 0x6F || key == 0x90;
}

} // namespace

std::uint16_t LinkKeyFromField(std::uint16_t fieldValue) {
    const std::uint8_t key = VirtualKey(fieldValue);
    if (key == 0)
        return 0;
    return MakeShortcutKey(key, Modifiers(fieldValue) & kLinkModifiers);
}

std::uint16_t FieldValueFromLink(std::uint16_t linkKey) {
    const std::uint8_t key = VirtualKey(linkKey);
    if (key == 0)
        return 0;
    std::uint8_t modifiers = Modifiers(linkKey) & kLinkModifiers;
    if (IsExtendedKey(key))
        modifiers |= kKeyExtended;
    return MakeShortcutKey(key, modifiers);
}

std::uint16_t OfferedShortcutKey(std::optional<std::uint16_t> startMenuKey,
                                 std::optional<std::uint16_t> desktopKey) {
    for (const auto& key : {startMenuKey, desktopKey})
        if (key && VirtualKey(*key) != 0)
            return *key;
    return kDefaultShortcutKey;
}
