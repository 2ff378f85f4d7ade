#include "winsys/LocalizedFileNames.h"

#include <algorithm>
#include <cstddef>

const wchar_t kDesktopIniName[] = L"desktop.ini";

bool IsCustomisedFolder(unsigned long attributes) {
    // FILE_ATTRIBUTE_READONLY and FILE_ATTRIBUTE_SYSTEM.
    constexpr unsigned long readOnly = 0x1, system = 0x4;
    return (attributes & (readOnly | system)) != 0;
}

namespace {

const wchar_t kSection[] = L"LocalizedFileNames";

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

std::wstring Trimmed(const std::wstring& text) {
    size_t first = 0, end = text.size();
    while (first < end && IsBlank(text[first]))
        ++first;
    while (end > first && IsBlank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

wchar_t AsciiLower(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// A section's name is matched in any case, as the profile functions match
// it.
bool IsWantedSection(const std::wstring& name) {
    const std::wstring wanted = kSection;
    return std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(),
                      [](wchar_t a, wchar_t b) { return AsciiLower(a) == AsciiLower(b); });
}

std::wstring Unquoted(const std::wstring& value) {
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"')
        return value.substr(1, value.size() - 2);
    return value;
}

struct TEntry {
    std::wstring Key;
    std::wstring Value;
};

// The entries of every [LocalizedFileNames] section, in the file's order.
// A line ends at CR, LF or a zero; one that begins with ";" is a comment.
std::vector<TEntry> SectionEntries(const std::wstring& text) {
    static const std::wstring lineEnds(L"\r\n\0", 3);
    std::vector<TEntry> entries;
    bool inSection = false;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find_first_of(lineEnds, start), text.size());
        const std::wstring line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == L';')
            continue;
        if (line[0] == L'[') {
            const size_t closing = line.find(L']');
            inSection = closing != std::wstring::npos &&
                        IsWantedSection(Trimmed(line.substr(1, closing - 1)));
            continue;
        }
        const size_t equals = line.find(L'=');
        if (inSection && equals != std::wstring::npos && equals > 0)
            entries.push_back(
                {Trimmed(line.substr(0, equals)), Unquoted(Trimmed(line.substr(equals + 1)))});
    }
    return entries;
}

// The UTF-16 code units after the byte order mark; an odd last byte is
// dropped.
std::wstring Utf16LittleEndian(const std::string& bytes) {
    std::wstring text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8);
    return text;
}

} // namespace

std::wstring DesktopIniText(const std::string& bytes, const TLegacyDecode& legacy) {
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        return Utf16LittleEndian(bytes);
    return legacy(bytes);
}

std::vector<std::wstring> LocalizedNames(const std::vector<std::wstring>& fileNames,
                                         const std::wstring& iniText, const TSameFileName& same,
                                         const TResolveIndirect& resolve) {
    std::vector<std::wstring> names(fileNames.size());
    const std::vector<TEntry> entries = SectionEntries(iniText);
    for (size_t i = 0; i < fileNames.size(); ++i) {
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const TEntry& e) { return same(e.Key, fileNames[i]); });
        if (entry == entries.end())
            continue;
        const bool indirect = !entry->Value.empty() && entry->Value[0] == L'@';
        names[i] = Trimmed(indirect ? resolve(entry->Value) : entry->Value);
    }
    return names;
}
