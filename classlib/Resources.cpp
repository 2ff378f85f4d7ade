#include "classlib/Resources.h"

#include "classlib/Exception.h"

#include <algorithm>
#include <string_view>

namespace {

// The bytes of a resource of the program's module; no data when there is none.
std::string_view ResourceBytes(const char* name, LPCSTR type) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, name, type);
    HGLOBAL data = info ? LoadResource(module, info) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes)
        return {};
    return std::string_view(static_cast<const char*>(bytes), SizeofResource(module, info));
}

} // namespace

AnsiString LoadResourceText(const char* name, LPCSTR type) {
    const std::string_view bytes = ResourceBytes(name, type);
    if (!bytes.data())
        throw Exception(AnsiString("The resource ") + name + " is missing");
    return AnsiString(bytes);
}

std::vector<int> IconResourceSizes(const char* name) {
    // The icon's directory: a 6-byte header whose last word counts the
    // entries, then 14 bytes an entry, the width in the first (0 for 256).
    constexpr size_t HeaderSize = 6;
    constexpr size_t EntrySize = 14;
    const std::string_view directory = ResourceBytes(name, RT_GROUP_ICON);
    std::vector<int> sizes;
    if (directory.size() < HeaderSize)
        return sizes;
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(directory[at]); };
    const size_t count = byte(4) | byte(5) << 8;
    for (size_t entry = 0; entry < count; ++entry) {
        const size_t at = HeaderSize + entry * EntrySize;
        if (at + EntrySize > directory.size())
            break;
        sizes.push_back(byte(at) == 0 ? 256 : byte(at));
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}
