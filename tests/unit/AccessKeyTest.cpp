// The access key of a caption, shared by the controls and the menu items.
#include "winsys/ErrorText.h"

#include <gtest/gtest.h>

namespace {

// Runs tables of captions through the access key lookup and through the removal of the access
// mark. The key is expected in upper case, so "E&xit Tovarun" gives 'X', and 0 stands for no key.
// A doubled ampersand is skipped as a pair: "&&Literal &Next" gives 'N', not 'L'.
TEST(AccessKey, IsTheLetterAfterTheFirstSingleAmpersand) {
    const struct {
        const char* caption;
        char key;
    } cases[] = {
        {"&Cancel", 'C'},       {"Run as &Console Program", 'C'},
        {"E&xit Tovarun", 'X'}, {"&&Literal &Next", 'N'}, // "&&" is a plain ampersand
        {"R&&D only", 0},       {"No key", 0},
        {"Trailing &", 0},      {"", 0},
        {"&1 digit", '1'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessKeyOf(c.caption), c.key) << "caption \"" << c.caption << "\"";
}

// A single mark disappears and a pair shrinks to one ampersand, but an ampersand at the very end
// marks no letter and stays.
TEST(AccessKey, MarkLeavesTheCaptionThatAScreenReaderSpeaks) {
    const struct {
        const char* caption;
        const char* spoken;
    } cases[] = {
        {"&Cancel", "Cancel"},
        {"Run as &Console Program", "Run as Console Program"},
        {"R&&D only", "R&D only"},
        {"&&Literal &Next", "&Literal Next"},
        {"Trailing &", "Trailing &"},
        {"File name", "File name"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptionWithoutAccessMark(c.caption), c.spoken)
            << "caption \"" << c.caption << "\"";
}

} // namespace
