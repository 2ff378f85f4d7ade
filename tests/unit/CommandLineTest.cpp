// Splitting the command line into the program's name and its arguments.
#include "classlib/CommandLine.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    std::string cmdLine;
    std::string program;
    // What follows the program's name; index 0 here is parameter 1 of the command line.
    std::vector<std::string> args;
};

class CommandLineSplit : public testing::TestWithParam<SplitCase> {};

// Checks that the count and the lookup agree on one line: parameter 0 is the program, 1 up to the
// count are the arguments.
TEST_P(CommandLineSplit, GivesNameAndArguments) {
    const SplitCase& c = GetParam();
    const char* line = c.cmdLine.c_str();
    EXPECT_EQ(ParamStrOf(line, 0), c.program);
    // Fatal on a mismatch, so the loop does not add a misleading failure for each argument after a
    // wrong count.
    ASSERT_EQ(ParamCountOf(line), static_cast<int>(c.args.size()));
    for (size_t i = 0; i < c.args.size(); ++i)
        EXPECT_EQ(ParamStrOf(line, static_cast<int>(i) + 1), c.args[i]) << "argument " << i + 1;
    // One past the last argument gives an empty string, not an error.
    EXPECT_EQ(ParamStrOf(line, static_cast<int>(c.args.size()) + 1), "");
}

// Quotes only switch the separating off and are dropped, wherever they stand: ab"c d"ef is the one
// argument "abc def". The literal with control characters is written in pieces because a hex
// escape takes every hex digit that follows: "\x01a" would be one character, not 0x01 and then
// "a".
INSTANTIATE_TEST_SUITE_P(
    Rules, CommandLineSplit,
    testing::Values(
        SplitCase{"NameOnly", "tovarun.exe", "tovarun.exe", {}},
        SplitCase{"TrailingBlanks", "tovarun.exe   \t", "tovarun.exe", {}},
        SplitCase{"QuotedNameWithBlanks",
                  "\"C:\\Program Files\\t.exe\" /install",
                  "C:\\Program Files\\t.exe",
                  {"/install"}},
        SplitCase{"QuotedPathArgument",
                  "t.exe \"C:\\My Documents\\a b.txt\"",
                  "t.exe",
                  {"C:\\My Documents\\a b.txt"}},
        SplitCase{"QuotesInsideAnArgument", "t.exe ab\"c d\"ef g", "t.exe", {"abc def", "g"}},
        SplitCase{"EmptyQuotedPairsSkipped", "t.exe \"\" x \"\"\"\" y", "t.exe", {"x", "y"}},
        SplitCase{"ControlCharactersSeparate",
                  "t.exe\x01"
                  "a\x1F"
                  "b\tc\r\nd",
                  "t.exe",
                  {"a", "b", "c", "d"}},
        SplitCase{"HighBytesAreNotSeparators", "t.exe \xA0\xE9x", "t.exe", {"\xA0\xE9x"}},
        SplitCase{"UnclosedQuoteRunsToTheEnd", "t.exe \"a b", "t.exe", {"a b"}},
        // A lone quote at the end is an empty argument: counting stops there.
        SplitCase{"EmptyArgumentStopsCounting", "t.exe a \"", "t.exe", {"a"}},
        SplitCase{
            "SwitchKeepsItsCase", "t.exe /Install /install", "t.exe", {"/Install", "/install"}},
        SplitCase{"EmptyLine", "", "", {}}),
    CaseName());

TEST(CommandLine, NullOrNegativeGivesNothing) {
    EXPECT_EQ(ParamCountOf(nullptr), 0);
    EXPECT_EQ(ParamStrOf(nullptr, 0), "");
    EXPECT_EQ(ParamStrOf("t.exe a", -1), "");
}

} // namespace
