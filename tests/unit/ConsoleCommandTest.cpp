// Console mode's batch lines and folder. An ordinary console gets the command
// line, its program name quoted and its "%" doubled as cmd needs them, or,
// outside ASCII, the variable that the process sets. An elevated console,
// which the system starts in its own folder with a fresh environment, changes
// to the program's folder itself, reads a command outside ASCII in UTF-8 and
// puts its own code page back before the program runs; its batch file goes to
// the user's own temporary folder.
#include "app/ConsoleCommand.h"
#include "app/LaunchText.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

const AnsiString kTemplate = "@echo off\r\n%\r\npause";

// Stands for the conversion from a legacy code page: each byte taken as the
// character of that number (Latin-1), in UTF-8.
AnsiString Latin1ToUtf8(const AnsiString& text) {
    AnsiString utf8;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// The lines that keep the console's code page and switch it to UTF-8.
const AnsiString kToUtf8 = "for /f \"tokens=*\" %%a in ('chcp') do for %%b in (%%a) do set "
                           "\"TOVARUN_CODEPAGE=%%~nb\"\r\n"
                           "chcp 65001 >nul\r\n";
// The lines that put it back and run the command.
const AnsiString kBackAndRun = "chcp %TOVARUN_CODEPAGE% >nul\r\n%TOVARUN_COMMAND%";

struct LinesCase {
    const char* name;
    TConsoleRequest request;
    AnsiString batch;
    AnsiString variable; // what the process sets the variable to; "" = not set
};

class ConsoleBatchLines : public testing::TestWithParam<LinesCase> {};

TEST_P(ConsoleBatchLines, CarryTheCommandToTheConsoleAsTyped) {
    const LinesCase& c = GetParam();
    EXPECT_EQ(MakeBatchText(kTemplate, BatchLines(c.request, Latin1ToUtf8)), c.batch);
    const AnsiString variable = VariableCommand(c.request);
    EXPECT_EQ(NeedsCommandVariable(variable, c.request.Verb) ? variable : "", c.variable);
}

const TShellVerb kOpen = TShellVerb::Open;
const TShellVerb kRunAs = TShellVerb::RunAs;

INSTANTIATE_TEST_SUITE_P(Ordinary, ConsoleBatchLines,
                         testing::Values(
                             // Parameters stay as typed: cmd expands "%VAR%" there, as ever.
                             LinesCase{
                                 "AsciiAsAlways",
                                 {"C:\\tools\\probe.exe", "a \"b c\" %TEMP% 100%", kOpen},
                                 "@echo off\r\nC:\\tools\\probe.exe a \"b c\" %TEMP% 100%\r\npause",
                                 ""},
                             // Unquoted, cmd would run "C:\R" and then "D\tool.exe".
                             LinesCase{"AmpersandInTheNameQuoted",
                                       {"C:\\R&D\\tool.exe", "out.txt", kOpen},
                                       "@echo off\r\n\"C:\\R&D\\tool.exe\" out.txt\r\npause",
                                       ""},
                             // A batch file would read "%\" as the start of a variable.
                             LinesCase{"PercentInTheNameDoubled",
                                       {"C:\\100%\\tool.exe", "%x%", kOpen},
                                       "@echo off\r\nC:\\100%%\\tool.exe %x%\r\npause",
                                       ""},
                             LinesCase{"QuotedByTheUserKeepsTheQuotesAndDoublesThePercent",
                                       {"\"C:\\R&D 100%\\tool.exe\"", "", kOpen},
                                       "@echo off\r\n\"C:\\R&D 100%%\\tool.exe\" \r\npause",
                                       ""},
                             // The variable is not expanded again: its "%" stay single.
                             LinesCase{"GreekThroughTheVariable",
                                       {"C:\\100% \xCE\xB1\\p.exe", "\xCE\xB2", kOpen},
                                       "@echo off\r\n%TOVARUN_COMMAND%\r\npause",
                                       "\"C:\\100% \xCE\xB1\\p.exe\" \xCE\xB2"},
                             // A legacy byte is outside ASCII too: cmd would misread it as well.
                             LinesCase{"SingleHighByteThroughTheVariable",
                                       {"p.exe", "\xE9", kOpen},
                                       "@echo off\r\n%TOVARUN_COMMAND%\r\npause",
                                       "p.exe \xE9"}),
                         CaseName());

INSTANTIATE_TEST_SUITE_P(
    Elevated, ConsoleBatchLines,
    testing::Values(
        // Windows starts an elevated cmd in System32 whatever folder it is
        // given: "out.txt" would be written there.
        LinesCase{"ChangesToTheProgramsFolderFirst",
                  {"C:\\R&D\\tool.exe", "out.txt", kRunAs},
                  "@echo off\r\ncd /d \"C:\\R&D\\\"\r\n\"C:\\R&D\\tool.exe\" out.txt\r\npause",
                  ""},
        LinesCase{"PercentDoubledInTheFolderToo",
                  {"C:\\100%\\tool.exe", "", kRunAs},
                  "@echo off\r\ncd /d \"C:\\100%%\\\"\r\nC:\\100%%\\tool.exe \r\npause",
                  ""},
        LinesCase{"QuotesOfTheNameLeaveTheFolder",
                  {"\"C:\\My Tools\\x.exe\"", "-v", kRunAs},
                  "@echo off\r\ncd /d \"C:\\My Tools\\\"\r\n\"C:\\My Tools\\x.exe\" -v\r\npause",
                  ""},
        // A bare name keeps today's three lines.
        LinesCase{"BareNameAsAlways", {"p.exe", "a", kRunAs}, "@echo off\r\np.exe a\r\npause", ""},
        // Read in UTF-8, run in the console's own code page.
        LinesCase{"LegacyByteReadInUtf8AndRunInTheOwnCodePage",
                  {"C:\\Caf\xE9\\p.exe", "50% x", kRunAs},
                  "@echo off\r\n" + kToUtf8 + "cd /d \"C:\\Caf\xC3\xA9\\\"\r\n" +
                      "set \"TOVARUN_COMMAND=C:\\Caf\xC3\xA9\\p.exe 50% x\"\r\n" + kBackAndRun +
                      "\r\npause",
                  ""},
        // The set line's own quotes: the user's quotes leave the name outside
        // them, where a caret keeps its "&" from splitting the line; the "&"
        // of the parameters acts as typed when the variable runs.
        LinesCase{"SetLineEscapesWhatItsQuotesLeaveOpen",
                  {"\"C:\\R&D (\xE9)\\p.exe\"", "a&b", kRunAs},
                  "@echo off\r\n" + kToUtf8 + "cd /d \"C:\\R&D (\xC3\xA9)\\\"\r\n" +
                      "set \"TOVARUN_COMMAND=\"C:\\R^&D ^(\xC3\xA9^)\\p.exe\" a&b\"\r\n" +
                      kBackAndRun + "\r\npause",
                  ""},
        LinesCase{"BareNameOutsideAsciiNeedsNoFolder",
                  {"\xE9.exe", "", kRunAs},
                  "@echo off\r\n" + kToUtf8 + "set \"TOVARUN_COMMAND=\xC3\xA9.exe \"\r\n" +
                      kBackAndRun + "\r\npause",
                  ""}),
    CaseName());

// A packaged app's name ("shell:AppsFolder\\<id>") is no file that cmd can
// run: "start" hands it to the shell. The name stays whole inside its quotes
// (its "&" cannot split the line), its "%" doubled where the batch file
// would expand them; it has no folder to change to.
const AnsiString kPackagedApp = "shell:AppsFolder\\Vendor.R&D_1a2b!App";

INSTANTIATE_TEST_SUITE_P(
    ShellNames, ConsoleBatchLines,
    testing::Values(
        LinesCase{"PackagedAppThroughStart",
                  {kPackagedApp, "", kOpen},
                  "@echo off\r\nstart \"\" \"" + kPackagedApp + "\" \r\npause",
                  ""},
        LinesCase{"ParametersFollowTheName",
                  {"shell:AppsFolder\\V.A_100%!App", "-x %TEMP%", kOpen},
                  "@echo off\r\nstart \"\" \"shell:AppsFolder\\V.A_100%%!App\" -x %TEMP%\r\npause",
                  ""},
        LinesCase{"OutsideAsciiThroughTheVariable",
                  {"shell:AppsFolder\\Caf\xC3\xA9_100%!App", "", kOpen},
                  "@echo off\r\n%TOVARUN_COMMAND%\r\npause",
                  "start \"\" \"shell:AppsFolder\\Caf\xC3\xA9_100%!App\" "},
        LinesCase{"ElevatedChangesToNoFolder",
                  {kPackagedApp, "", kRunAs},
                  "@echo off\r\nstart \"\" \"" + kPackagedApp + "\" \r\npause",
                  ""},
        // The set line's quotes leave the name outside them: its "&" gets a
        // caret, and the variable runs the name whole inside its own quotes.
        LinesCase{"ElevatedOutsideAsciiKeepsTheNameWhole",
                  {"shell:AppsFolder\\Caf\xE9&Co!App", "", kRunAs},
                  "@echo off\r\n" + kToUtf8 +
                      "set \"TOVARUN_COMMAND=start \"\" \"shell:AppsFolder\\Caf\xC3\xA9^&Co!App\" "
                      "\"\r\n" +
                      kBackAndRun + "\r\npause",
                  ""}),
    CaseName());

// An ordinary console's batch file stays beside the program; an elevated
// one's goes where only the user may write.
TEST(ConsoleBatchFolder, IsTheUsersOwnTemporaryFolderForAnElevatedConsole) {
    const AnsiString exe = "C:\\Tools\\Tovarun\\tovarun.exe";
    const AnsiString userTemp = "C:\\Users\\ann\\AppData\\Local\\Temp\\";
    EXPECT_EQ(BatchFolder(TShellVerb::Open, exe, userTemp), "C:\\Tools\\Tovarun\\Temp\\");
    EXPECT_EQ(BatchFolder(TShellVerb::RunAs, exe, userTemp), userTemp);
}

} // namespace
