// The programs offered by name: what each kind of source shows, matches and
// fills in, and how the sources are merged into one list.
#include "suggest/ProgramNames.h"
#include "winsys/PathPrograms.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

namespace {

// What a program puts into the fields, as one comparable text.
std::wstring FillOf(const TProgram& program) {
    // The bars appear only when FillsAll is set, so a fill that empties two fields ("tool.exe |  |
    // ") stays different from one that carries a program alone ("tool.exe").
    const TProgramFill& fill = program.Fill;
    return fill.FillsAll ? fill.Program + L" | " + fill.Parameters + L" | " + fill.WorkingDir
                         : fill.Program;
}

struct KindCase {
    const char* name;
    TProgram program;
    std::wstring expectedName;
    std::wstring expectedTargetName;
    std::wstring expectedFill; // "program" alone, or "program | parameters | folder"
    std::wstring expectedAltName = {};
};

class ProgramKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(ProgramKind, ShowsItsNameMatchesItsTargetAndFillsTheFields) {
    const KindCase& c = GetParam();
    EXPECT_EQ(c.program.Name, c.expectedName);
    EXPECT_EQ(c.program.TargetName, c.expectedTargetName);
    EXPECT_EQ(FillOf(c.program), c.expectedFill);
    EXPECT_EQ(c.program.AltName, c.expectedAltName);
}

// Arguments and folder are always filled in, so a case that expects only a path also proves that
// these two were left out of the fill.
TShortcutFile Link(const std::wstring& path, const std::wstring& target) {
    TShortcutFile link;
    link.Path = path;
    link.IsShellLink = true;
    link.Target = target;
    link.Arguments = L"/new \"a b\"";
    link.WorkingDir = L"C:\\Docs";
    return link;
}

// An Internet shortcut or an application reference: nothing read but its path.
TShortcutFile NoShellLink(const std::wstring& path) {
    TShortcutFile file;
    file.Path = path;
    return file;
}

// The link is taken by value and the flag as a pointer to member, so one helper can set whichever
// bool a case needs without touching the caller's link.
TShortcutFile With(TShortcutFile link, bool TShortcutFile::*flag) {
    link.*flag = true;
    return link;
}

// A shortcut that its folder names otherwise, as the shell shows it.
TShortcutFile Shown(TShortcutFile link, const std::wstring& shownName) {
    link.ShownName = shownName;
    return link;
}

const wchar_t kLetterWriter[] = L"C:\\Start\\Office\\Letter Writer.lnk";
// The name differs from the shortcut's and has two dots, so a mix-up of name and target shows, and
// so does cutting at the first dot: the expected target name is "LWriter.v2".
const wchar_t kWriterExe[] = L"C:\\Apps\\LWriter.v2.exe";

const KindCase kKindCases[] = {
    {"ShortcutToAFileFillsAllThree",
     ShortcutProgram(TProgramSource::UserStartMenu, Link(kLetterWriter, kWriterExe)),
     L"Letter Writer", L"LWriter.v2", L"C:\\Apps\\LWriter.v2.exe | /new \"a b\" | C:\\Docs"},
    {"ShortcutWithEmptyValuesEmptiesTheirFields",
     ShortcutProgram(TProgramSource::AllUsersStartMenu,
                     [] {
                         // FillsAll must hold here although both values are empty; otherwise the
                         // expected text would lack its bars.
                         TShortcutFile link = Link(L"C:\\Start\\Tool.lnk", L"C:\\t\\tool.exe");
                         link.Arguments.clear();
                         link.WorkingDir.clear();
                         return link;
                     }()),
     L"Tool", L"tool", L"C:\\t\\tool.exe |  | "},
    {"AdvertisedShortcutIsStartedByTheShell",
     ShortcutProgram(TProgramSource::UserStartMenu,
                     With(Link(kLetterWriter, kWriterExe), &TShortcutFile::Advertised)),
     L"Letter Writer", L"LWriter.v2", kLetterWriter},
    {"ShortcutRunAsAdministratorIsStartedByTheShell",
     ShortcutProgram(TProgramSource::UserStartMenu,
                     With(Link(kLetterWriter, kWriterExe), &TShortcutFile::RunsAsAdministrator)),
     L"Letter Writer", L"LWriter.v2", kLetterWriter},
    {"ShortcutWithoutAFileTargetIsStartedByTheShell",
     ShortcutProgram(TProgramSource::UserStartMenu, Link(L"C:\\Start\\Printers.lnk", L"")),
     L"Printers", L"", L"C:\\Start\\Printers.lnk"},
    {"ShortcutToAFolderIsStartedByTheShell",
     ShortcutProgram(TProgramSource::UserStartMenu, With(Link(L"C:\\Start\\Docs.lnk", L"C:\\Docs"),
                                                         &TShortcutFile::TargetIsFolder)),
     L"Docs", L"Docs", L"C:\\Start\\Docs.lnk"},
    // Windows' own shortcuts, named in the user's language by their folder:
    // the row shows that name, and "notepad" or "Notepad" still find it.
    {"ShortcutShownUnderItsFoldersNameKeepsItsFileName",
     ShortcutProgram(
         TProgramSource::AllUsersStartMenu,
         Shown(Link(L"C:\\Start\\Accessories\\Notepad.lnk", L"C:\\Windows\\system32\\notepad.exe"),
               L"Bloc-notes")),
     L"Bloc-notes", L"notepad", L"C:\\Windows\\system32\\notepad.exe | /new \"a b\" | C:\\Docs",
     L"Notepad"},
    {"ShownNameThatIsTheFileNameGivesNoOther",
     ShortcutProgram(TProgramSource::UserStartMenu,
                     Shown(Link(L"C:\\Start\\Tool.lnk", L"C:\\t\\tool.exe"), L"Tool")),
     L"Tool", L"tool", L"C:\\t\\tool.exe | /new \"a b\" | C:\\Docs"},
    {"ShownNameOfAShortcutTheShellStarts",
     ShortcutProgram(TProgramSource::UserStartMenu,
                     Shown(NoShellLink(L"C:\\Start\\Web\\Help.url"), L"Aide en ligne")),
     L"Aide en ligne", L"", L"C:\\Start\\Web\\Help.url", L"Help"},
    {"InternetShortcutIsItsOwnFile",
     ShortcutProgram(TProgramSource::UserStartMenu, NoShellLink(L"C:\\Start\\Web\\Home Page.url")),
     L"Home Page", L"", L"C:\\Start\\Web\\Home Page.url"},
    {"ApplicationReferenceIsItsOwnFile",
     ShortcutProgram(TProgramSource::AllUsersStartMenu,
                     NoShellLink(L"C:\\Start\\Vendor\\Click Tool.appref-ms")),
     L"Click Tool", L"", L"C:\\Start\\Vendor\\Click Tool.appref-ms"},
    {"AppPathsQuotedPathLosesItsQuotes",
     AppPathProgram({L"zebrapaint.exe", L"\"C:\\Program Files\\Zebra\\zpaint.exe\""}),
     L"zebrapaint", L"zpaint", L"C:\\Program Files\\Zebra\\zpaint.exe"},
    {"AppPathsKeyEndingInExeOfAnyCase", AppPathProgram({L"Viewer.EXE", L"C:\\v\\viewer.exe"}),
     L"Viewer", L"viewer", L"C:\\v\\viewer.exe"},
    {"AppPathsKeyWithAnotherEndingKeepsIt", AppPathProgram({L"tool.com", L"C:\\t\\tool.com"}),
     L"tool.com", L"tool", L"C:\\t\\tool.com"},
    {"PathProgramIsItsFile", PathProgram(L"C:\\bin\\quokka.cmd"), L"quokka", L"quokka",
     L"C:\\bin\\quokka.cmd"},
    {"PackagedAppGoesThroughTheAppsFolder",
     PackagedProgram({L"Vendor.Calc_8wekyb3d8bbwe!App", L"Calculator"}), L"Calculator", L"",
     L"shell:AppsFolder\\Vendor.Calc_8wekyb3d8bbwe!App"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ProgramKind, ::testing::ValuesIn(kKindCases), CaseName());

// Handed to MergePrograms as its folding function. It maps character by character, which is enough
// for the ASCII names used here.
std::wstring Lower(const std::wstring& text) {
    std::wstring folded = text;
    for (wchar_t& c : folded)
        c = static_cast<wchar_t>(std::towlower(c));
    return folded;
}

// Keeps the order of the list, so comparing its result checks the sorting as well as the
// selection.
std::vector<std::wstring> NamesOf(const TProgramList& list) {
    std::vector<std::wstring> names;
    for (const TProgram& program : list.Programs)
        names.push_back(program.Name);
    return names;
}

TEST(MergePrograms, LeavesOutUninstallersKeepsTheFirstSourcesNameAndSortsByName) {
    const TProgramList list = MergePrograms(
        {
            PathProgram(L"C:\\bin\\Writer.exe"),
            ShortcutProgram(TProgramSource::AllUsersStartMenu,
                            Link(L"C:\\All\\writer.lnk", L"C:\\all\\w.exe")),
            ShortcutProgram(TProgramSource::UserStartMenu,
                            Link(L"C:\\Me\\WRITER.lnk", L"C:\\me\\w.exe")),
            AppPathProgram({L"writer.exe", L"C:\\reg\\w.exe"}),
            PackagedProgram({L"V.W_x!App", L"Writer"}),
            ShortcutProgram(TProgramSource::UserStartMenu,
                            Link(L"C:\\Me\\Uninstall Writer.lnk", L"C:\\me\\w.exe")),
            ShortcutProgram(TProgramSource::UserStartMenu,
                            Link(L"C:\\Me\\Remove Writer.lnk", L"C:\\me\\unins000.exe")),
            ShortcutProgram(TProgramSource::UserStartMenu,
                            Link(L"C:\\Me\\Writer Cleanup.lnk", L"C:\\me\\UNINSTALL.EXE")),
            PathProgram(L"C:\\bin\\uninstall-helper.exe"),
            PathProgram(L"C:\\bin\\able.bat"),
            AppPathProgram({L"Zed.exe", L"C:\\zed.exe"}),
        },
        Lower);
    EXPECT_EQ(NamesOf(list), (std::vector<std::wstring>{L"able", L"WRITER", L"Zed"}));
    ASSERT_EQ(list.Programs.size(), 3u);
    EXPECT_EQ(list.Programs[1].Fill.Program, L"C:\\me\\w.exe") << "not the user's own shortcut";
    ASSERT_EQ(list.Texts.size(), 3u);
    EXPECT_EQ(list.Texts[1].Name.Folded, L"writer");
    EXPECT_EQ(list.Texts[1].TargetName.Folded, L"w");
    EXPECT_EQ(list.Texts[2].Name.Folded, L"zed");
}

TEST(BareFileName, DropsTheFolderAndTheLastExtension) {
    // The dot in the folder "a.b" must not be taken for the start of an extension.
    EXPECT_EQ(BareFileName(L"C:\\a.b\\Letter Writer.lnk"), L"Letter Writer");
    EXPECT_EQ(BareFileName(L"C:\\a\\tool.v2.exe"), L"tool.v2");
    // A forward slash ends a folder just as a backslash does.
    EXPECT_EQ(BareFileName(L"C:/a/noext"), L"noext");
    // A dot at the very start does not begin an extension, or the name would come out empty.
    EXPECT_EQ(BareFileName(L".hidden"), L".hidden");
    EXPECT_EQ(BareFileName(L""), L"");
}

TEST(SplitPathList, TakesTheEntriesWithoutBlanksQuotesOrEmptyOnes) {
    // Cut at the semicolons, this gives five entries, two of them empty. Blanks go from the ends
    // of " C:\c " and quotes from around the second folder, but the blank inside "Program Files"
    // stays.
    EXPECT_EQ(SplitPathList(L"C:\\a;;\"C:\\Program Files\\b\"; C:\\c ;"),
              (std::vector<std::wstring>{L"C:\\a", L"C:\\Program Files\\b", L"C:\\c"}));
    // A list of extensions is split by the same rules; the dots and the upper case are kept.
    EXPECT_EQ(SplitPathList(L".COM;.EXE"), (std::vector<std::wstring>{L".COM", L".EXE"}));
    EXPECT_TRUE(SplitPathList(L"").empty());
    // Both entries consist of blanks alone and count as empty once trimmed.
    EXPECT_TRUE(SplitPathList(L" ; ").empty());
}

} // namespace
