// The command text and the batch text built from the console-mode template.
#include "app/LaunchText.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

// The program's template: "%" marks the place of the command.
const AnsiString kTemplate = "@echo off\r\n%\r\npause";

struct BatchCase {
    const char* name;
    AnsiString fileName;
    AnsiString params;
    AnsiString batch;
};

class BatchText : public testing::TestWithParam<BatchCase> {};

TEST_P(BatchText, PutsTheCommandBetweenTheTwoFixedLines) {
    const BatchCase& c = GetParam();
    const AnsiString command = CommandText(c.fileName, c.params);
    const AnsiString batch = MakeBatchText(kTemplate, command);
    EXPECT_EQ(batch, c.batch);
    // The template's 18 fixed bytes plus the command, nothing after "pause".
    EXPECT_EQ(batch.size(), command.size() + 18);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BatchText,
    testing::Values(BatchCase{"NameAndParams", "C:\\tools\\probe.exe", "a \"b c\"",
                              "@echo off\r\nC:\\tools\\probe.exe a \"b c\"\r\npause"},
                    BatchCase{"EmptyParamsEndWithABlank", "probe.exe", "",
                              "@echo off\r\nprobe.exe \r\npause"},
                    BatchCase{"PercentKeptSingle", "echo", "%PATH% 100%",
                              "@echo off\r\necho %PATH% 100%\r\npause"},
                    BatchCase{"BlanksInNameUnquoted", "C:\\My Tools\\x.exe", "-v",
                              "@echo off\r\nC:\\My Tools\\x.exe -v\r\npause"},
                    BatchCase{"HighBytesAndQuotesAsTyped", "\"C:\\Caf\xE9\\x.exe\"", "\xFF",
                              "@echo off\r\n\"C:\\Caf\xE9\\x.exe\" \xFF\r\npause"}),
    CaseName());

struct WaitLineCase {
    const char* name;
    AnsiString fileName;
    AnsiString params;
    AnsiString line;
};

class WaitCommandLineText : public testing::TestWithParam<WaitLineCase> {};

// A name with a blank is quoted so the system cannot start a shorter name
// first; what the user quoted, and a name without blanks, stay as typed.
TEST_P(WaitCommandLineText, QuotesOnlyANameWithABlankThatIsNotQuotedYet) {
    const WaitLineCase& c = GetParam();
    EXPECT_EQ(WaitCommandLine(c.fileName, c.params), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WaitCommandLineText,
    testing::Values(WaitLineCase{"BlankQuoted", "C:\\Program Files\\App\\app.exe", "-x",
                                 "\"C:\\Program Files\\App\\app.exe\" -x"},
                    WaitLineCase{"BlankQuotedEmptyParamsEndWithABlank", "C:\\My Tools\\x.exe", "",
                                 "\"C:\\My Tools\\x.exe\" "},
                    WaitLineCase{"AlreadyQuotedStays", "\"C:\\My Tools\\x.exe\"", "a b",
                                 "\"C:\\My Tools\\x.exe\" a b"},
                    WaitLineCase{"NoBlankStays", "C:\\tools\\probe.exe", "\"b c\"",
                                 "C:\\tools\\probe.exe \"b c\""},
                    WaitLineCase{"BareNameStays", "notepad", "", "notepad "}),
    CaseName());

TEST(BatchTextTemplate, EveryPercentOfTheTemplateTakesTheCommand) {
    EXPECT_EQ(MakeBatchText("%&%", "x y"), "x y&x y");
    EXPECT_EQ(MakeBatchText("no mark\r\n", "x"), "no mark\r\n");
    EXPECT_EQ(MakeBatchText("", "x"), "");
}

} // namespace
