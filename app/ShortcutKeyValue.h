#pragma once
// The one place where the hot-key field's value and a shortcut file's key
// meet. Both keep the virtual key in the low byte and the modifiers in the
// high byte, with the same bits for Shift, Ctrl and Alt; the field adds a
// bit for keys of the extended keyboard (the navigation block, the keypad's
// divide key), which a shortcut file has no room for.
#include <cstdint>
#include <optional>

// Modifier bits of the high byte (the system's HOTKEYF_* values).
constexpr std::uint8_t kKeyShift = 0x01;
constexpr std::uint8_t kKeyControl = 0x02;
constexpr std::uint8_t kKeyAlt = 0x04;
constexpr std::uint8_t kKeyExtended = 0x08; // the field's only

constexpr std::uint16_t MakeShortcutKey(std::uint8_t virtualKey, std::uint8_t modifiers) {
    return static_cast<std::uint16_t>(virtualKey | modifiers << 8);
}

// What the window offers when no shortcut has a key yet: Ctrl+Alt+R.
constexpr std::uint16_t kDefaultShortcutKey = MakeShortcutKey('R', kKeyControl | kKeyAlt);

// The shortcut file's key for the field's value: 0 (no key) when the field
// holds modifiers without a key.
std::uint16_t LinkKeyFromField(std::uint16_t fieldValue);
// The field's value for a shortcut file's key.
std::uint16_t FieldValueFromLink(std::uint16_t linkKey);

// The key the window shows first, in the shortcut file's form: the Start menu
// shortcut's, else the Desktop shortcut's, else the default. A shortcut that
// is missing (nullopt) or has no key (0) offers nothing.
std::uint16_t OfferedShortcutKey(std::optional<std::uint16_t> startMenuKey,
                                 std::optional<std::uint16_t> desktopKey);
