// A shell link's header: its flags and the target's attributes are read from
// a whole header only, never from a file that merely looks like one.
#include "winsys/ShellLinkHeader.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Single bits of the flags field, so they can be joined: kHasIdList | kRunAsUser is 0x2001.
constexpr std::uint32_t kHasIdList = 0x1, kHasDarwinId = 0x1000, kRunAsUser = 0x2000;
constexpr std::uint32_t kFolder = 0x10, kArchive = 0x20;

// Writes the lowest byte first: 0x81001001 at 0x14 becomes 01 10 00 81. The four bytes must
// already be there, since the index is not checked and the vector does not grow.
void Put32(std::vector<unsigned char>& bytes, size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A header as the shell writes it (flags at 0x14, the target's attributes
// at 0x18), followed by what a link holds after it.
std::vector<unsigned char> LinkBytes(std::uint32_t flags, std::uint32_t attributes) {
    // The header is 0x4C bytes long; the 8 more stand for the data that follows it in a real link.
    std::vector<unsigned char> bytes(0x4C + 8, 0);
    // The header begins with its own size as a 32-bit number, lowest byte first. The other three
    // bytes stay zero from the line above.
    bytes[0] = 0x4C;
    // The class id fills bytes 4 to 19 and so ends just before the flags at 0x14.
    const unsigned char linkClass[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                         0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    std::copy(std::begin(linkClass), std::end(linkClass), bytes.begin() + 4);
    Put32(bytes, 0x14, flags);
    Put32(bytes, 0x18, attributes);
    Put32(bytes, 0x1C, 0xFFFFFFFF); // the creation time: never read as attributes
    bytes[0x4C] = 0xFF;             // past the header
    return bytes;
}

struct HeaderCase {
    const char* name;
    // Turns the good header into the one to test, by changing its bytes or its length. Starting
    // from a good one means that a refusal comes from this change alone.
    std::function<void(std::vector<unsigned char>&)> change;
    std::optional<std::uint32_t> flags; // none: no header
    // Compared only when a header is expected; the refused cases put 0 here.
    std::uint32_t attributes;
};

class LinkHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(LinkHeader, GivesTheFlagsAndTheTargetsAttributesOfAWholeHeaderOnly) {
    const HeaderCase& c = GetParam();
    std::vector<unsigned char> bytes = LinkBytes(kHasIdList | kRunAsUser, kFolder);
    c.change(bytes);
    const std::optional<TLinkHeader> header = ReadLinkHeader(bytes.data(), bytes.size());
    // Stops the test on a mismatch, so that a header found below also means that the case has
    // flags to compare with.
    ASSERT_EQ(header.has_value(), c.flags.has_value());
    if (header) {
        EXPECT_EQ(header->Flags, *c.flags);
        EXPECT_EQ(header->TargetAttributes, c.attributes);
    }
}

// The refusals sit right at the edges: 0x4C bytes are a header and 0x4B are not. A 1 in byte 3
// makes the size 0x0100004C, so all four of its bytes must count, and OtherClass differs in the
// last byte of the id only.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkHeader,
    ::testing::Values(HeaderCase{"ElevatedFolder", [](auto&) {}, kHasIdList | kRunAsUser, kFolder},
                      HeaderCase{"AdvertisedFileEveryByteOfBothFields",
                                 [](auto& b) {
                                     Put32(b, 0x14, 0x81001001 | kHasDarwinId);
                                     // Gives 0x80020120, with no byte zero, so a field read too
                                     // short or at the wrong offset would show.
                                     Put32(b, 0x18, 0x80020100 | kArchive);
                                 },
                                 0x81001001 | kHasDarwinId, 0x80020100 | kArchive},
                      HeaderCase{"NoAttributesStored", [](auto& b) { Put32(b, 0x18, 0); },
                                 kHasIdList | kRunAsUser, 0},
                      HeaderCase{"HeaderAlone", [](auto& b) { b.resize(0x4C); },
                                 kHasIdList | kRunAsUser, kFolder},
                      HeaderCase{"CutShort", [](auto& b) { b.resize(0x4B); }, std::nullopt, 0},
                      HeaderCase{"Empty", [](auto& b) { b.clear(); }, std::nullopt, 0},
                      HeaderCase{"OtherHeaderSize", [](auto& b) { b[0] = 0x4D; }, std::nullopt, 0},
                      HeaderCase{"HeaderSizeInItsHighByte", [](auto& b) { b[3] = 0x01; },
                                 std::nullopt, 0},
                      HeaderCase{"OtherClass", [](auto& b) { b[4 + 15] = 0x47; }, std::nullopt, 0},
                      HeaderCase{"InternetShortcutText",
                                 [](auto& b) {
                                     const char text[] =
                                         "[InternetShortcut]\r\nURL=http://example.com/\r\n";
                                     // sizeof counts the closing zero as well, so that byte is
                                     // part of the content.
                                     b.assign(text, text + sizeof text);
                                     // Padded to 96 bytes, more than a header needs, so that the
                                     // text is refused for what it says and not for its length.
                                     b.resize(0x60, ' ');
                                 },
                                 std::nullopt, 0}),
    CaseName());

// The size claims a whole header, so a check of the length alone would go on to read through the
// pointer.
TEST(LinkHeader, ReadsNothingThroughANullPointer) {
    EXPECT_FALSE(ReadLinkHeader(nullptr, 0x4C).has_value());
}

} // namespace
