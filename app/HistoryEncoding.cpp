#include "app/HistoryEncoding.h"

#include <algorithm>

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence that starts at bytes[at], 0 when none
// starts there. The ranges of the second byte rule out overlong forms,
// surrogates and code points above U+10FFFF.
std::size_t SequenceLength(const AnsiString& bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() - at < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i)))
            return 0;
    }
    return length;
}

void AppendUtf8(AnsiString& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Bytes that end a piece of the text. None of them is ever the second byte of
// a double-byte character in a legacy code page (those are 0x40 and up), so a
// cut there never splits a character.
constexpr const char* PieceEnds = "\r\n<>";

constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

bool IsUtf8(const AnsiString& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

AnsiString Utf16ToUtf8(const std::u16string& text) {
    AnsiString out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

AnsiString LegacyTextAsUtf8(const AnsiString& bytes, LegacyDecoder decode) {
    if (IsUtf8(bytes))
        return bytes;
    // Decoded with the rest, the mark would become three letters before the
    // root element, and the file would no longer load.
    const bool marked = bytes.compare(0, 3, ByteOrderMark) == 0;
    AnsiString out = marked ? ByteOrderMark : "";
    out.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t start = marked ? 3 : 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find_first_of(PieceEnds, start), bytes.size() - 1);
        const AnsiString piece = bytes.substr(start, end + 1 - start);
        out += IsUtf8(piece) ? piece : Utf16ToUtf8(decode(piece));
        start = end + 1;
    }
    return out;
}
