// What a suggestion's row shows besides its text: the note of where a
// program was found, the icon asked for each kind of row, the runs of bold
// letters, and how a typed text is read for its icon without a disk.
#include "app/RowLooks.h"
#include "classlib/TextRuns.h"
#include "winsys/IconRequest.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RowLooks, EachSourceNotesWhereItsProgramWasFound) {
    // Both start menus share one note, so the row does not tell whether a shortcut belongs to the
    // user or to everybody.
    const std::pair<TProgramSource, const wchar_t*> cases[] = {
        {TProgramSource::UserStartMenu, L"Start menu"},
        {TProgramSource::AllUsersStartMenu, L"Start menu"},
        {TProgramSource::AppPaths, L"App Paths"},
        {TProgramSource::Path, L"PATH"},
        {TProgramSource::PackagedApps, L"App"},
    };
    // The source is printed as a number, so that a failure tells which entry of the table it came
    // from.
    for (const auto& [source, note] : cases)
        EXPECT_EQ(FoundWhereNote(source), note) << static_cast<int>(source);
}

struct IconCase {
    const char* name;
    // Built by the function that makes programs of that source, so a case covers both the making
    // of the program and the choice of its icon.
    TProgram program;
    std::wstring expected; // the item whose icon the row shows
};

class ProgramIconOf : public ::testing::TestWithParam<IconCase> {};

// Whatever the source, the request is for an item, with the size passed on unchanged; only the
// item's text differs.
TEST_P(ProgramIconOf, IsTheItemThatTheStartMenuShows) {
    const IconCase& c = GetParam();
    const TIconRequest request = ProgramIcon(c.program, 24);
    EXPECT_EQ(request.Kind, TIconKind::Item);
    EXPECT_EQ(request.Size, 24);
    EXPECT_EQ(request.Text, c.expected);
}

// A shortcut at a fixed path, so that the expected icon stays the same while the target varies. An
// empty target stands for an advertised shortcut, which still has to show its own icon.
TShortcutFile Link(const std::wstring& target) {
    TShortcutFile link;
    link.Path = L"C:\\Menu\\Paint.lnk";
    link.IsShellLink = true;
    link.Target = target;
    return link;
}

// The text is not always the one stored: the App Paths value loses its quotes, and a packaged
// app's id gets "shell:AppsFolder\" in front to become an item.
INSTANTIATE_TEST_SUITE_P(
    Sources, ProgramIconOf,
    ::testing::Values(
        // The shortcut's own icon, also when its target fills the fields.
        IconCase{"ShortcutFillingAll",
                 ShortcutProgram(TProgramSource::UserStartMenu, Link(L"C:\\Apps\\paint.exe")),
                 L"C:\\Menu\\Paint.lnk"},
        IconCase{"AdvertisedShortcut",
                 ShortcutProgram(TProgramSource::AllUsersStartMenu, Link(L"")),
                 L"C:\\Menu\\Paint.lnk"},
        IconCase{"AppPath", AppPathProgram({L"zebra.exe", L"\"C:\\Z\\zebra.exe\""}),
                 L"C:\\Z\\zebra.exe"},
        IconCase{"PathProgram", PathProgram(L"C:\\windows\\write.exe"), L"C:\\windows\\write.exe"},
        IconCase{"PackagedApp", PackagedProgram({L"Vendor.Paint_h!App", L"Paint"}),
                 L"shell:AppsFolder\\Vendor.Paint_h!App"}),
    CaseName());

TEST(RowLooks, HistoryEntriesAreReadForWhatTheyNameFolderEntriesAreItems) {
    // The entry is passed on whole, parameters included; finding the program in it is left to
    // whoever handles a Named request.
    EXPECT_EQ(HistoryEntryIcon(L"notepad x.txt", 16),
              (TIconRequest{TIconKind::Named, L"notepad x.txt", 16}));
    // A folder entry is a path already, so it is asked for as an item, with its closing separator
    // kept.
    EXPECT_EQ(FolderEntryIcon(L"C:\\Data\\", 16),
              (TIconRequest{TIconKind::Item, L"C:\\Data\\", 16}));
}

struct RunsCase {
    const char* name;
    size_t length;
    // Positions of the bold letters, counted from zero and ascending.
    std::vector<uint16_t> bold;
    // Each run is its start, its length and whether it is bold.
    std::vector<TTextRun> expected;
};

class BoldRunsOf : public ::testing::TestWithParam<RunsCase> {};

// The runs cover the text without a gap or an overlap. For length 7 and bold letters 1, 2 and 5
// they are 1 plain, 2 bold, 2 plain, 1 bold and 1 plain, which adds up to 7 again.
TEST_P(BoldRunsOf, CoverTheTextInOrder) {
    const RunsCase& c = GetParam();
    EXPECT_EQ(BoldRuns(c.length, c.bold), c.expected);
}

// Without bold letters the text is one plain run, but an empty text gives no run at all, even when
// a position is passed for it.
INSTANTIATE_TEST_SUITE_P(
    Positions, BoldRunsOf,
    ::testing::Values(
        RunsCase{"None", 5, {}, {{0, 5, false}}}, RunsCase{"EmptyText", 0, {3}, {}},
        RunsCase{"Beginning", 6, {0, 1, 2}, {{0, 3, true}, {3, 3, false}}},
        RunsCase{"Apart",
                 7,
                 {1, 2, 5},
                 {{0, 1, false}, {1, 2, true}, {3, 2, false}, {5, 1, true}, {6, 1, false}}},
        RunsCase{"WholeText", 3, {0, 1, 2}, {{0, 3, true}}},
        // Positions past the text (a text changed since) are left out.
        RunsCase{"PastTheEnd", 3, {2, 3, 9}, {{0, 2, false}, {2, 1, true}}}),
    CaseName());

struct ShareCase {
    const char* name;
    std::wstring path;
    bool share;
};

class SharePath : public ::testing::TestWithParam<ShareCase> {};

TEST_P(SharePath, IsToldByItsTextAlone) {
    EXPECT_EQ(IsSharePath(GetParam().path), GetParam().share);
}

// Two leading separators are not enough. After "\\?\" it is "UNC\" that makes a share and a drive
// letter that does not; "\\.\" names a device, and with a third separator there is no server name.
INSTANTIATE_TEST_SUITE_P(
    Paths, SharePath,
    ::testing::Values(ShareCase{"Unc", L"\\\\server\\share\\tool.exe", true},
                      ShareCase{"ForwardSlashes", L"//server/share", true},
                      ShareCase{"LongUnc", L"\\\\?\\UNC\\server\\share\\x", true},
                      ShareCase{"LongLocal", L"\\\\?\\C:\\Tools\\x.exe", false},
                      ShareCase{"Device", L"\\\\.\\COM1", false},
                      ShareCase{"Drive", L"C:\\Tools\\x.exe", false},
                      ShareCase{"Relative", L"tools\\x.exe", false},
                      ShareCase{"ThreeSeparators", L"\\\\\\x", false}),
    CaseName());

TEST(IconRequest, AUrlSchemeIsNoDriveLetter) {
    // The scheme ends at the first colon; the later one in "a:b" plays no part.
    EXPECT_EQ(UrlScheme(L"https://example.com/a:b"), L"https");
    EXPECT_EQ(UrlScheme(L"ms-settings:display"), L"ms-settings");
    // A single letter before the colon is taken for a drive.
    EXPECT_EQ(UrlScheme(L"C:\\Tools"), L"");
    EXPECT_EQ(UrlScheme(L"notepad a:b"), L""); // a blank is no letter of a scheme
    // A scheme has to begin with a letter, though digits may follow in other places.
    EXPECT_EQ(UrlScheme(L"1ab:x"), L"");
}

TEST(IconRequest, ACommandLineIsReadAsTheShellReadsIt) {
    // Quotes settle where the program ends, so there is one candidate and the parameters are
    // dropped.
    EXPECT_EQ(ProgramCandidates(L"\"C:\\My Tools\\x.exe\" -a"),
              std::vector<std::wstring>{L"C:\\My Tools\\x.exe"});
    // Without quotes a blank may belong to the path or end it. The whole text without its outer
    // blanks comes first, then the beginnings that end at a blank, shortest first. The two blanks
    // before "-a" give one candidate, not two.
    EXPECT_EQ(
        ProgramCandidates(L"  C:\\My Tools\\x.exe  -a "),
        (std::vector<std::wstring>{L"C:\\My Tools\\x.exe  -a", L"C:\\My", L"C:\\My Tools\\x.exe"}));
    // With no blank inside, the whole text and its first word are the same, and it is listed once.
    EXPECT_EQ(ProgramCandidates(L"notepad"), std::vector<std::wstring>{L"notepad"});
    EXPECT_TRUE(ProgramCandidates(L"   ").empty());
    // Empty quotes name no program, and the text after them is not tried in their place.
    EXPECT_TRUE(ProgramCandidates(L"\"\" x").empty());
}

TEST(IconRequest, AnExtensionStandsAfterTheLastSeparator) {
    EXPECT_TRUE(HasExtension(L"C:\\a\\notes.txt"));
    // The dot belongs to a folder's name, so it does not count for the file.
    EXPECT_FALSE(HasExtension(L"C:\\a.b\\notes"));
    // A dot that opens the name is part of it and starts no extension.
    EXPECT_FALSE(HasExtension(L"C:\\a\\.profile"));
    // A closing dot has nothing after it, which is no extension either.
    EXPECT_FALSE(HasExtension(L"notes."));
}

} // namespace
