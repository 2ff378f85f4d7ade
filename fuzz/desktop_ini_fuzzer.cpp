// A folder's desktop.ini, arbitrary bytes, read for the names it gives to a
// few files: nothing is read past the bytes (the sanitizers watch), every
// file gets a name or none, a name never begins or ends with a blank, and a
// name that is not an indirect string's text is a text of the file.
#include "winsys/LocalizedFileNames.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// Each byte as the character of its number.
std::wstring Latin1(const std::string& bytes) {
    std::wstring text;
    for (char c : bytes)
        text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return text;
}

const wchar_t kResolved[] = L"resolved";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring text = DesktopIniText(bytes, Latin1);
    const std::vector<std::wstring> files{L"Notepad.lnk", L"a", L""};
    const std::vector<std::wstring> names = LocalizedNames(
        files, text, [](const std::wstring& a, const std::wstring& b) { return a == b; },
        [](const std::wstring& source) {
            Require(!source.empty() && source[0] == L'@');
            return std::wstring(kResolved);
        });
    Require(names.size() == files.size());
    for (const std::wstring& name : names) {
        if (name.empty())
            continue;
        Require(name.front() != L' ' && name.front() != L'\t');
        Require(name.back() != L' ' && name.back() != L'\t');
        Require(name == kResolved || text.find(name) != std::wstring::npos);
    }
    return 0;
}
