// Console mode's batch line: an ASCII command stands in it as it is; any
// other command is named through the environment variable.
#include "app/ConsoleCommand.h"
#include "app/LaunchText.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

const AnsiString kTemplate = "@echo off\r\n%\r\npause";

struct LineCase {
    const char* name;
    AnsiString command;
    AnsiString batch;
};

class BatchLine : public testing::TestWithParam<LineCase> {};

TEST_P(BatchLine, NamesTheVariableOnlyForCommandsOutsideAscii) {
    EXPECT_EQ(MakeBatchText(kTemplate, BatchLineCommand(GetParam().command)), GetParam().batch);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BatchLine,
    testing::Values(LineCase{"AsciiAsAlways", "C:\\tools\\probe.exe a \"b c\" 100%",
                             "@echo off\r\nC:\\tools\\probe.exe a \"b c\" 100%\r\npause"},
                    LineCase{"EmptyCommandGivesTheTemplateLength", "", "@echo off\r\n\r\npause"},
                    LineCase{"DeleteIsStillAscii", "a\x7F", "@echo off\r\na\x7F\r\npause"},
                    LineCase{"GreekInTheName", "C:\\\xCE\xB1\\p.exe ",
                             "@echo off\r\n%TOVARUN_COMMAND%\r\npause"},
                    LineCase{"EmojiInTheParameters", "p.exe \xF0\x9F\x98\x80",
                             "@echo off\r\n%TOVARUN_COMMAND%\r\npause"},
                    // A legacy byte is outside ASCII too: cmd would misread it as well.
                    LineCase{"SingleHighByte", "p.exe \xE9",
                             "@echo off\r\n%TOVARUN_COMMAND%\r\npause"}),
    CaseName());

} // namespace
