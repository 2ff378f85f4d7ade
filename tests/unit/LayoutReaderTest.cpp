// The form layout text: blocks, quoted values, and faults reported with their line.
#include "classlib/Exception.h"
#include "classlib/LayoutReader.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The input mixes CRLF and LF endings and leaves the last "end" without one, so all three line
// forms go through a single call. Two blocks follow each other to show that the second starts with
// its own header and properties.
TEST(LayoutReader, ReadsBlocksWithQuotedValuesParentsAndComments) {
    const std::vector<TLayoutBlock> blocks = ReadLayout("# a comment\r\n"
                                                        "\n"
                                                        "form MainForm\r\n"
                                                        "  caption \"Tovarun\"\r\n"
                                                        "  bounds 8 -28 57 13\r\n"
                                                        "end\r\n"
                                                        "menuitem About1 in Popup\n"
                                                        "  caption \"&About  \"\"it\"\"\" \"\"\n"
                                                        "end");
    // A fatal check, because the lines below index both blocks.
    ASSERT_EQ(blocks.size(), 2u);

    const TLayoutBlock& form = blocks[0];
    EXPECT_EQ(form.Kind, "form");
    EXPECT_EQ(form.Name, "MainForm");
    // A header without "in" leaves the parent empty instead of raising a fault.
    EXPECT_EQ(form.Parent, "");
    EXPECT_EQ(form.Line, 3);
    ASSERT_EQ(form.Properties.size(), 2u);
    EXPECT_EQ(form.Properties[0].Key, "caption");
    EXPECT_EQ(form.Properties[0].Text(), "Tovarun");
    EXPECT_EQ(form.Properties[1].Int(0), 8);
    // Values are indexed from zero and may be negative: of "8 -28 57 13", index 1 gives -28.
    EXPECT_EQ(form.Properties[1].Int(1), -28);
    EXPECT_EQ(form.Properties[1].Line, 5);

    const TLayoutBlock& item = blocks[1];
    EXPECT_EQ(item.Parent, "Popup");
    ASSERT_EQ(item.Properties.size(), 1u);
    // Blanks inside quotes are kept, doubled quotes stand for one, "" is an empty value.
    EXPECT_EQ(item.Properties[0].Values, (std::vector<AnsiString>{"&About  \"it\"", ""}));
}

struct LayoutFault {
    const char* name;
    const char* text;
    const char* message;
};

class LayoutFaults : public ::testing::TestWithParam<LayoutFault> {};

// Faults in quotes or block structure come out of ReadLayout; the loop then asks each property for
// its second value to bring out the rest. "bounds 1 2x" fails there on the text at index 1, and
// "bounds 1" because nothing stands at index 1.
TEST_P(LayoutFaults, AreRaisedWithTheirLine) {
    try {
        const std::vector<TLayoutBlock> blocks = ReadLayout(GetParam().text);
        // Value faults surface when the value is asked for.
        for (const TLayoutBlock& block : blocks)
            for (const TLayoutProperty& property : block.Properties)
                property.Int(1);
        // Reached only if nothing was thrown; it records the failure and returns from the test
        // body.
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message, GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutFaults,
    ::testing::Values(LayoutFault{"UnclosedQuote", "form F\n  caption \"Tov\nend\n",
                                  "Form layout, line 2: a quoted value is not closed"},
                      LayoutFault{"MissingEnd", "\nform F\n  bounds 1 2\n",
                                  "Form layout, line 2: the block \"F\" has no \"end\""},
                      LayoutFault{"BadHeader", "form\nend\n",
                                  "Form layout, line 1: a block starts with \"<kind> <Name>\" or "
                                  "\"<kind> <Name> in <Parent>\""},
                      LayoutFault{"NotANumber", "form F\n  bounds 1 2x\nend\n",
                                  "Form layout, line 2: \"2x\" is not a whole number"},
                      LayoutFault{"MissingValue", "form F\n  bounds 1\nend\n",
                                  "Form layout, line 2: \"bounds\" needs more values"}),
    CaseName());

} // namespace
