// The legacy side of the history's text: the system locale's ANSI code page.
#include "app/HistoryEncoding.h"

#include "winsys/LegacyCodePage.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace {

// The bytes in the legacy code page, in which an older version wrote tvr.xml.
std::u16string DecodeLegacy(const AnsiString& bytes) {
    if (bytes.empty())
        return std::u16string();
    if (bytes.size() > INT_MAX)
        throw std::length_error("history text too long");
    const UINT codePage = LegacyAnsiCodePage();
    const int size = static_cast<int>(bytes.size());
    // Without MB_ERR_INVALID_CHARS a byte the code page does not map gives a
    // stand-in character instead of failing the whole text.
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    if (length == 0 || MultiByteToWideChar(codePage, 0, bytes.data(), size,
                                           reinterpret_cast<LPWSTR>(&text[0]), length) != length)
        throw std::runtime_error("history text cannot be decoded");
    return text;
}

} // namespace

AnsiString HistoryTextAsUtf8(const AnsiString& bytes) {
    if (GetACP() != CP_UTF8)
        return bytes;
    return LegacyTextAsUtf8(bytes, DecodeLegacy);
}
