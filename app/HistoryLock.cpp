#include "app/HistoryLock.h"

#include <algorithm>
#include <cstdint>

namespace {

// Outside the session's namespace a standard user may not create objects.
constexpr const wchar_t* LockNamePrefix = L"Local\\Tovarun history ";

// Object names are limited to MAX_PATH characters, the terminator included.
constexpr std::size_t LongestName = 259;

// FNV-1a over the path's code units: a collision only makes two folders
// share one lock, which costs a wait and loses nothing.
std::uint64_t PathHash(const std::wstring& path) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const wchar_t unit : path) {
        hash ^= static_cast<std::uint16_t>(unit);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::wstring HexDigits(std::uint64_t value) {
    std::wstring digits(16, L'0');
    for (std::size_t i = digits.size(); i-- > 0; value >>= 4)
        digits[i] = L"0123456789abcdef"[value & 0xF];
    return digits;
}

} // namespace

std::wstring HistoryLockNameForPath(const std::wstring& foldedFullPath) {
    std::wstring path = foldedFullPath;
    std::replace(path.begin(), path.end(), L'\\', L'/');
    const std::wstring name = LockNamePrefix + path;
    if (name.size() <= LongestName)
        return name;
    return LockNamePrefix + HexDigits(PathHash(foldedFullPath));
}
