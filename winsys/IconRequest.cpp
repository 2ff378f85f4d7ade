/*
 * Works out from typed text alone what an icon request may refer to: a network share, a URL
 * scheme, or a program followed by arguments. These are string tests that never touch the disk or
 * the network, so a candidate or a scheme returned here need not exist. The hash lets requests
 * serve as keys in an unordered container.
 */
#include "winsys/IconRequest.h"

#include <cwctype>
#include <functional>

namespace {

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool BeginsWith(const std::wstring& text, const wchar_t* start) {
    return text.compare(0, std::char_traits<wchar_t>::length(start), start) == 0;
}

// The blanks at both ends taken away.
std::wstring Trimmed(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

} // namespace

// Requests with equal Text, Size and Kind hash alike. The shift keeps Size clear of the lowest
// four bits, where small Kind values go; different requests may still collide.
size_t TIconRequestHash::operator()(const TIconRequest& request) const {
    const size_t text = std::hash<std::wstring>()(request.Text);
    return text ^ (static_cast<size_t>(request.Size) << 4) ^ static_cast<size_t>(request.Kind);
}

bool IsSharePath(const std::wstring& path) {
    if (path.size() < 3 || !IsSeparator(path[0]) || !IsSeparator(path[1]))
        return false;
    // \\?\ and \\.\ name a local path or a device, unless the UNC form follows.
    if (path[2] == L'?' || path[2] == L'.') {
        // For \\?\UNC\server\share, `rest` is \UNC\server\share: separators at 0 and 4 with UNC
        // between them, so it is a share. \\?\C:\x fails the UNC test. Upper-casing lets "unc"
        // match as well.
        std::wstring rest = path.substr(3);
        for (wchar_t& c : rest)
            c = static_cast<wchar_t>(std::towupper(c));
        return rest.size() > 4 && IsSeparator(rest[0]) && BeginsWith(rest.substr(1), L"UNC") &&
               IsSeparator(rest[4]);
    }
    return !IsSeparator(path[2]);
}

std::wstring UrlScheme(const std::wstring& text) {
    const size_t colon = text.find(L':');
    // One letter before the colon is a drive.
    if (colon == std::wstring::npos || colon < 2 || !std::iswalpha(text[0]))
        return {};
    for (size_t i = 1; i < colon; ++i) {
        const wchar_t c = text[i];
        if (!(std::iswalnum(c) || c == L'+' || c == L'-' || c == L'.'))
            return {};
    }
    return text.substr(0, colon);
}

std::vector<std::wstring> ProgramCandidates(const std::wstring& typed) {
    const std::wstring text = Trimmed(typed);
    if (text.empty())
        return {};
    if (text.front() == L'"') {
        const size_t closing = text.find(L'"', 1);
        // The text starts at 1, after the opening quote, so closing - 1 is its length. Without a
        // closing quote everything after the opening one is taken.
        const std::wstring inside =
            text.substr(1, closing == std::wstring::npos ? std::wstring::npos : closing - 1);
        return inside.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{inside};
    }
    // The whole text comes first, then the beginnings from shortest to longest: "C:\My App\a.exe
    // -x" adds "C:\My" and "C:\My App\a.exe".
    std::vector<std::wstring> candidates{text};
    for (size_t blank = text.find(L' '); blank != std::wstring::npos;
         blank = text.find(L' ', blank + 1)) {
        // Blanks in a row end one beginning.
        if (blank > 0 && text[blank - 1] != L' ')
            candidates.push_back(text.substr(0, blank));
    }
    return candidates;
}

bool HasExtension(const std::wstring& name) {
    const size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos || dot + 1 >= name.size())
        return false;
    // A dot in a folder name does not count: in "a.b\tool" the dot is at 1 and the separator at 3.
    const size_t separator = name.find_last_of(L"\\/");
    return separator == std::wstring::npos || dot > separator + 1;
}
