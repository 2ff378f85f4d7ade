#include "winsys/ShellLinkHeader.h"

#include <algorithm>
#include <iterator>

namespace {

// The header's own size, its first field; every link file begins with it.
constexpr std::uint32_t kHeaderSize = 0x4C;
// The shell link class, {00021401-0000-0000-C000-000000000046}, as stored.
constexpr unsigned char kLinkClass[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr std::size_t kClassOffset = 4;
constexpr std::size_t kFlagsOffset = 0x14;
constexpr std::size_t kAttributesOffset = 0x18;

std::uint32_t LittleEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

std::optional<TLinkHeader> ReadLinkHeader(const unsigned char* bytes, std::size_t size) {
    if (!bytes || size < kHeaderSize || LittleEndian32(bytes) != kHeaderSize ||
        !std::equal(std::begin(kLinkClass), std::end(kLinkClass), bytes + kClassOffset))
        return std::nullopt;
    return TLinkHeader{LittleEndian32(bytes + kFlagsOffset),
                       LittleEndian32(bytes + kAttributesOffset)};
}
