/*
 * Converts between single bytes and UTF-16 units with one mapping for both directions: decoding
 * looks each byte up, and encoding searches the same lookup, so the two cannot drift apart.
 */
#include "Cp1252.h"

namespace {

// 0x80 to 0x9F; every other byte is the code point of the same number.
const char16_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t DecodeByte(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t(byte);
}

} // namespace

std::u16string DecodeCp1252(const AnsiString& bytes) {
    std::u16string text;
    for (const char c : bytes)
        text += DecodeByte(static_cast<unsigned char>(c));
    return text;
}

AnsiString EncodeCp1252(const std::u16string& text) {
    AnsiString bytes;
    for (const char16_t unit : text) {
        // Tries all 256 bytes until one decodes to this unit, so 0x20AC gives 0x80 at once. A unit
        // that no byte decodes to adds nothing to the result.
        for (int byte = 0; byte < 256; ++byte) {
            if (DecodeByte(static_cast<unsigned char>(byte)) == unit) {
                bytes += static_cast<char>(byte);
                break;
            }
        }
    }
    return bytes;
}
