#include "winsys/WideText.h"

#include <windows.h>

#include <climits>
#include <cwchar>
#include <utility>

namespace {

int CheckedLength(std::size_t size) {
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

// Converts with WideCharToMultiByte; lossy tells whether a stand-in was used.
// CP_UTF8 neither takes nor needs the lossy flag: it holds every character.
std::string Narrow(const std::wstring& text, bool* lossy) {
    if (text.empty())
        return std::string();
    const UINT codePage = GetACP();
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultOut = codePage == CP_UTF8 ? nullptr : &usedDefault;
    const int size = CheckedLength(text.size());
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, usedDefaultOut);
    std::string narrow(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(codePage, 0, text.data(), size, &narrow[0], length, nullptr,
                            usedDefaultOut);
    if (lossy)
        *lossy = usedDefault != FALSE || length <= 0;
    return narrow;
}

} // namespace

std::wstring WideText(const std::string& text) {
    if (text.empty())
        return std::wstring();
    const int size = CheckedLength(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], length);
    return wide;
}

std::string NarrowText(const std::wstring& text) {
    return Narrow(text, nullptr);
}

bool NarrowTextWhole(const std::wstring& text, std::string& narrow) {
    bool lossy = false;
    narrow = Narrow(text, &lossy);
    return !lossy;
}

std::string Utf8Text(const std::string& text) {
    const std::wstring wide = WideText(text);
    if (wide.empty())
        return std::string();
    const int size = CheckedLength(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::string();
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, &utf8[0], length, nullptr, nullptr);
    return utf8;
}

bool GrowingBufferText(const TFillBuffer& fill, std::wstring& text) {
    // MAX_PATH characters hold nearly every path and value at the first call.
    std::wstring buffer(MAX_PATH + 1, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD result = fill(&buffer[0], size);
        if (result == 0)
            return false;
        if (result < size) {
            buffer.resize(std::wcslen(buffer.c_str()));
            text = std::move(buffer);
            return true;
        }
        // Too small (or exactly full, which some calls report alike): the
        // size asked for, with room for the zero. What the call reports may
        // grow meanwhile (another thread), so this goes on until it fits.
        buffer.assign(static_cast<std::size_t>(result) + 1, L'\0');
    }
}

std::wstring FoldedText(std::wstring text) {
    if (!text.empty())
        CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}
