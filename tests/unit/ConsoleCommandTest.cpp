// Console mode's batch line: an ASCII command stands in it as it is; any
// other command is named through the environment variable for a console that
// inherits it, and written in UTF-8 behind the code-page switch for an
// elevated console, which the system gives a fresh environment.
#include "app/ConsoleCommand.h"
#include "app/LaunchText.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

const AnsiString kTemplate = "@echo off\r\n%\r\npause";

struct LineCase {
    const char* name;
    TShellVerb verb;
    AnsiString command;
    AnsiString utf8Command; // the same command in UTF-8, as the caller makes it
    AnsiString batch;
    bool variable; // whether the process sets the variable for the console
};

class BatchLine : public testing::TestWithParam<LineCase> {};

TEST_P(BatchLine, CarriesTheWholeCommandToTheConsole) {
    const LineCase& c = GetParam();
    EXPECT_EQ(MakeBatchText(kTemplate, BatchLineCommand(c.command, c.verb, c.utf8Command)),
              c.batch);
    EXPECT_EQ(NeedsCommandVariable(c.command, c.verb), c.variable);
}

const TShellVerb kOpen = TShellVerb::Open;
const TShellVerb kRunAs = TShellVerb::RunAs;

INSTANTIATE_TEST_SUITE_P(
    Commands, BatchLine,
    testing::Values(
        LineCase{"AsciiAsAlways", kOpen, "C:\\tools\\probe.exe a \"b c\" 100%",
                 "C:\\tools\\probe.exe a \"b c\" 100%",
                 "@echo off\r\nC:\\tools\\probe.exe a \"b c\" 100%\r\npause", false},
        // The elevated console of an ASCII command gets the same three lines.
        LineCase{"AsciiElevatedAsAlways", kRunAs, "p.exe a", "p.exe a",
                 "@echo off\r\np.exe a\r\npause", false},
        LineCase{"EmptyCommandGivesTheTemplateLength", kOpen, "", "", "@echo off\r\n\r\npause",
                 false},
        LineCase{"DeleteIsStillAscii", kRunAs, "a\x7F", "a\x7F", "@echo off\r\na\x7F\r\npause",
                 false},
        LineCase{"GreekInTheName", kOpen, "C:\\\xCE\xB1\\p.exe ", "C:\\\xCE\xB1\\p.exe ",
                 "@echo off\r\n%TOVARUN_COMMAND%\r\npause", true},
        LineCase{"EmojiInTheParameters", kOpen, "p.exe \xF0\x9F\x98\x80", "p.exe \xF0\x9F\x98\x80",
                 "@echo off\r\n%TOVARUN_COMMAND%\r\npause", true},
        // A legacy byte is outside ASCII too: cmd would misread it as well.
        LineCase{"SingleHighByte", kOpen, "p.exe \xE9", "p.exe \xC3\xA9",
                 "@echo off\r\n%TOVARUN_COMMAND%\r\npause", true},
        // Elevated: no variable reaches the console, so the command itself
        // does, in UTF-8 (here from a legacy code page's byte).
        LineCase{"ElevatedLegacyByteInUtf8", kRunAs, "p.exe \xE9", "p.exe \xC3\xA9",
                 "@echo off\r\nchcp 65001 >nul\r\np.exe \xC3\xA9\r\npause", false},
        LineCase{"ElevatedGreekWithPercentKeptSingle", kRunAs, "\"C:\\\xCE\xB1 b\\p.exe\" 50%",
                 "\"C:\\\xCE\xB1 b\\p.exe\" 50%",
                 "@echo off\r\nchcp 65001 >nul\r\n\"C:\\\xCE\xB1 b\\p.exe\" 50%\r\npause", false}),
    CaseName());

} // namespace
