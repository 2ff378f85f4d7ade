// Reading a control's text in two steps: the length promised first, then the
// copy. The text is as long as the copy says, whatever was promised.
#include "classlib/ControlText.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

struct TextCase {
    const char* name;
    long long promised; // what the length query says
    AnsiString held;    // what the control copies (as much as fits)
    long long reported; // what the copy says it copied
    AnsiString expected;
};

class ControlText : public testing::TestWithParam<TextCase> {};

TEST_P(ControlText, IsAsLongAsTheCopySays) {
    const TextCase& c = GetParam();
    const AnsiString text = ReadControlText(c.promised, [&](char* buffer, std::size_t size) {
        // A control never writes past the room it was given, NUL included.
        const std::size_t fits = std::min(c.held.size(), size - 1);
        std::memcpy(buffer, c.held.data(), fits);
        buffer[fits] = '\0';
        return c.reported;
    });
    EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlText,
    testing::Values(TextCase{"PromiseKept", 5, "a.exe", 5, "a.exe"},
                    // Three Greek letters are 6 bytes of UTF-8; a promise of 9 (three per
                    // character) must not leave three NUL bytes at the end.
                    TextCase{"PromiseLargerThanTheCopy", 9, "\xCE\xB1\xCE\xB2\xCE\xB3", 6,
                             "\xCE\xB1\xCE\xB2\xCE\xB3"},
                    TextCase{"NothingPromised", 0, "ignored", 7, ""},
                    TextCase{"CopyFailed", 4, "", -1, ""}, TextCase{"CopiedNothing", 4, "", 0, ""},
                    // A copy that claims more than fits stops at the buffer and its NUL.
                    TextCase{"ReportPastTheBuffer", 3, "abcdef", 6, "abc"},
                    TextCase{"ReportPastTheNul", 8, "ab", 8, "ab"}),
    CaseName());

TEST(ControlTextCopy, IsOfferedTheWholePromiseAndItsNul) {
    std::size_t offered = 0;
    ReadControlText(300, [&](char*, std::size_t size) {
        offered = size;
        return 0LL;
    });
    EXPECT_EQ(offered, 301u);
}

} // namespace
