// The verify box's check of the program field: a file is looked for as
// typed; a name that only the shell knows ("shell:AppsFolder\<id>" of a
// packaged app, which no file system holds) is asked of the shell instead,
// and only that name.
#include "app/ProgramCheck.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the system would answer.
enum class TSystem { HasTheFile, ParsesTheName, KnowsNothing };

enum class TAsked { File, Shell };

struct CheckCase {
    const char* name;
    AnsiString fileName;
    TSystem system;
    TAsked asked;
    bool found;
};

class ProgramCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(ProgramCheck, AsksTheFileSystemOrTheShellAsTheNameNeeds) {
    const CheckCase& c = GetParam();
    std::vector<AnsiString> filesAsked, shellAsked;
    const bool found = IsFoundProgram(
        c.fileName,
        [&](const AnsiString& name) {
            filesAsked.push_back(name);
            return c.system == TSystem::HasTheFile;
        },
        [&](const AnsiString& name) {
            shellAsked.push_back(name);
            return c.system == TSystem::ParsesTheName;
        });
    EXPECT_EQ(found, c.found);
    const std::vector<AnsiString> once{c.fileName}, none;
    EXPECT_EQ(filesAsked, c.asked == TAsked::File ? once : none);
    EXPECT_EQ(shellAsked, c.asked == TAsked::Shell ? once : none);
}

const char kPackagedApp[] = "shell:AppsFolder\\Microsoft.WindowsCalculator_8wekyb3d8bbwe!App";

INSTANTIATE_TEST_SUITE_P(
    Names, ProgramCheck,
    testing::Values(
        CheckCase{"ExistingFile", "C:\\tools\\probe.exe", TSystem::HasTheFile, TAsked::File, true},
        CheckCase{"MissingFile", "C:\\tools\\gone.exe", TSystem::KnowsNothing, TAsked::File, false},
        // An ordinary name is never found by the shell's parsing: "notepad"
        // stays refused, as it always was with the box checked.
        CheckCase{"BareNameNotSearched", "notepad", TSystem::ParsesTheName, TAsked::File, false},
        CheckCase{"PackagedAppTheShellParses", kPackagedApp, TSystem::ParsesTheName, TAsked::Shell,
                  true},
        CheckCase{"PackagedAppThisSystemLacks", kPackagedApp, TSystem::KnowsNothing, TAsked::Shell,
                  false},
        CheckCase{"ShellNameInAnyCase", "SHELL:AppsFolder\\x!App", TSystem::ParsesTheName,
                  TAsked::Shell, true},
        CheckCase{"ShellFolderName", "shell:Personal", TSystem::ParsesTheName, TAsked::Shell, true},
        // Quoted by the user, or "shell:" alone: a file name as ever.
        CheckCase{"QuotedShellNameIsAFileName", "\"shell:AppsFolder\\x!App\"",
                  TSystem::ParsesTheName, TAsked::File, false},
        CheckCase{"PrefixAloneIsAFileName", "shell:", TSystem::ParsesTheName, TAsked::File, false},
        CheckCase{"ShellInsideAPathIsAFileName", "C:\\shell:x", TSystem::ParsesTheName,
                  TAsked::File, false}),
    CaseName());

} // namespace
