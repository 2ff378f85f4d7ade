// The command line, the batch text built from the console-mode template, and
// the folder that a shell start names.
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
    const AnsiString command = LaunchCommandLine(c.fileName, c.params);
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
                    // cmd would take "C:\My" for the program.
                    BatchCase{"BlanksInNameQuoted", "C:\\My Tools\\x.exe", "-v",
                              "@echo off\r\n\"C:\\My Tools\\x.exe\" -v\r\npause"},
                    BatchCase{"HighBytesAndQuotesAsTyped", "\"C:\\Caf\xE9\\x.exe\"", "\xFF",
                              "@echo off\r\n\"C:\\Caf\xE9\\x.exe\" \xFF\r\npause"}),
    CaseName());

struct CommandLineCase {
    const char* name;
    AnsiString fileName;
    AnsiString params;
    AnsiString line;
};

class LaunchCommandLineText : public testing::TestWithParam<CommandLineCase> {};

// A name with a blank is quoted so the system cannot start a shorter name
// first; what the user quoted, and a name without blanks, stay as typed.
TEST_P(LaunchCommandLineText, QuotesOnlyANameWithABlankThatIsNotQuotedYet) {
    const CommandLineCase& c = GetParam();
    EXPECT_EQ(LaunchCommandLine(c.fileName, c.params), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LaunchCommandLineText,
    testing::Values(CommandLineCase{"BlankQuoted", "C:\\Program Files\\App\\app.exe", "-x",
                                    "\"C:\\Program Files\\App\\app.exe\" -x"},
                    CommandLineCase{"TabQuoted", "C:\\a\tb\\x.exe", "", "\"C:\\a\tb\\x.exe\" "},
                    CommandLineCase{"BlankQuotedEmptyParamsEndWithABlank", "C:\\My Tools\\x.exe",
                                    "", "\"C:\\My Tools\\x.exe\" "},
                    CommandLineCase{"AlreadyQuotedStays", "\"C:\\My Tools\\x.exe\"", "a b",
                                    "\"C:\\My Tools\\x.exe\" a b"},
                    CommandLineCase{"PartlyQuotedStays", "C:\\\"My Tools\"\\x.exe", "",
                                    "C:\\\"My Tools\"\\x.exe "},
                    CommandLineCase{"NoBlankStays", "C:\\tools\\probe.exe", "\"b c\"",
                                    "C:\\tools\\probe.exe \"b c\""},
                    CommandLineCase{"BareNameStays", "notepad", "", "notepad "}),
    CaseName());

// cmd splits a name at a blank and reads &()[]{}^=;!'+,`~ as its own unless
// they stand in quotes: a name with any of them is quoted for a batch file.
TEST(BatchProgramName, QuotesEveryNameThatCmdWouldSplitOrRead) {
    for (char c : AnsiString(" \t&()[]{}^=;!'+,`~")) {
        const AnsiString name = AnsiString("C:\\a") + c + "b\\x.exe";
        SCOPED_TRACE(name);
        EXPECT_EQ(BatchProgramName(name, false), "\"" + name + "\"");
        EXPECT_EQ(BatchProgramName(name, true), "\"" + name + "\"");
    }
    for (const AnsiString name : {"C:\\tools\\x-1_2.exe", "notepad", "C:\\a@b#c$\\x.exe"})
        EXPECT_EQ(BatchProgramName(name, true), name);
}

struct BatchNameCase {
    const char* name;
    AnsiString fileName;
    bool doublePercents;
    AnsiString batchName;
};

class BatchProgramNameText : public testing::TestWithParam<BatchNameCase> {};

// A batch file expands "%" even inside quotes: doubled, it reads as one.
TEST_P(BatchProgramNameText, DoublesThePercentsAndKeepsTheUsersQuotes) {
    const BatchNameCase& c = GetParam();
    EXPECT_EQ(BatchProgramName(c.fileName, c.doublePercents), c.batchName);
}

INSTANTIATE_TEST_SUITE_P(
    Names, BatchProgramNameText,
    testing::Values(
        BatchNameCase{"PercentDoubled", "C:\\100%\\x.exe", true, "C:\\100%%\\x.exe"},
        BatchNameCase{"EveryPercentDoubled", "%a%%b", true, "%%a%%%%b"},
        BatchNameCase{"PercentKeptForAVariable", "C:\\100%\\x.exe", false, "C:\\100%\\x.exe"},
        BatchNameCase{"QuotedAndDoubled", "C:\\R&D 100%\\x.exe", true, "\"C:\\R&D 100%%\\x.exe\""},
        BatchNameCase{"UsersQuotesKept", "\"C:\\R&D\\x.exe\"", true, "\"C:\\R&D\\x.exe\""},
        BatchNameCase{"PartlyQuotedKept", "C:\\\"R&D\"\\x.exe", true, "C:\\\"R&D\"\\x.exe"},
        BatchNameCase{"HighBytesPlain", "C:\\Caf\xE9\\x.exe", true, "C:\\Caf\xE9\\x.exe"}),
    CaseName());

struct FolderCase {
    const char* name;
    AnsiString fileName;
    AnsiString folder;
};

class ProgramFolderText : public testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolderText, IsTheNameUpToItsLastBackslashOrColonWithoutQuotes) {
    const FolderCase& c = GetParam();
    EXPECT_EQ(ProgramFolder(c.fileName), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProgramFolderText,
    testing::Values(FolderCase{"Path", "C:\\tools\\x.exe", "C:\\tools\\"},
                    FolderCase{"Root", "C:\\x.exe", "C:\\"},
                    FolderCase{"DriveOnly", "C:x.exe", "C:"}, FolderCase{"BareName", "x.exe", ""},
                    FolderCase{"QuotedName", "\"C:\\My Tools\\x.exe\"", "C:\\My Tools\\"},
                    FolderCase{"QuotedPart", "C:\\\"My Tools\"\\x.exe", "C:\\My Tools\\"},
                    FolderCase{"Share", "\\\\srv\\share\\x.exe", "\\\\srv\\share\\"},
                    // "shell:AppsFolder\" is no folder to change to.
                    FolderCase{"ShellNameHasNone", "shell:AppsFolder\\V.A_h!App", ""}),
    CaseName());

TEST(BatchTextTemplate, EveryPercentOfTheTemplateTakesTheCommand) {
    EXPECT_EQ(MakeBatchText("%&%", "x y"), "x y&x y");
    EXPECT_EQ(MakeBatchText("no mark\r\n", "x"), "no mark\r\n");
    EXPECT_EQ(MakeBatchText("", "x"), "");
}

struct DirectoryCase {
    const char* name;
    AnsiString workingDir;
    TShellVerb verb;
    AnsiString directory;
};

class ShellStartDirectory : public testing::TestWithParam<DirectoryCase> {};

// An elevated process does not inherit the current directory: without a
// working directory, an elevated start names it; an ordinary start leaves it
// empty and the program inherits it.
TEST_P(ShellStartDirectory, NamesTheCurrentFolderOnlyWhereItIsNotInherited) {
    const DirectoryCase& c = GetParam();
    EXPECT_EQ(LaunchDirectory(c.workingDir, c.verb, "C:\\current dir"), c.directory);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ShellStartDirectory,
    testing::Values(
        DirectoryCase{"ElevatedWithoutWorkingDir", "", TShellVerb::RunAs, "C:\\current dir"},
        DirectoryCase{"ElevatedWithWorkingDir", "D:\\work", TShellVerb::RunAs, "D:\\work"},
        DirectoryCase{"OpenWithoutWorkingDirInherits", "", TShellVerb::Open, ""},
        DirectoryCase{"OpenWithWorkingDir", "D:\\work", TShellVerb::Open, "D:\\work"}),
    CaseName());

struct WaitCase {
    const char* name;
    AnsiString fileName;
    TShellVerb verb;
    bool throughShell;
};

class WaitModeStart : public testing::TestWithParam<WaitCase> {};

// Wait mode starts a program itself, so that it has the process to wait on;
// what only the shell can start goes to the shell at once.
TEST_P(WaitModeStart, GoesToTheShellForElevationAndForShellNames) {
    const WaitCase& c = GetParam();
    EXPECT_EQ(WaitsThroughShell(c.fileName, c.verb), c.throughShell);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, WaitModeStart,
    testing::Values(WaitCase{"Program", "C:\\tools\\x.exe", TShellVerb::Open, false},
                    WaitCase{"ElevatedProgram", "C:\\tools\\x.exe", TShellVerb::RunAs, true},
                    WaitCase{"PackagedApp", "shell:AppsFolder\\V.A_h!App", TShellVerb::Open, true},
                    WaitCase{"ShellFolder", "Shell:Personal", TShellVerb::Open, true},
                    WaitCase{"UserQuotedIsAFileName", "\"shell:AppsFolder\\V.A_h!App\"",
                             TShellVerb::Open, false}),
    CaseName());

} // namespace
