// The order of the suggestions: texts are given already folded, as the
// program folds them before ranking.
#include "suggest/SuggestionRank.h"

#include "CaseName.h"
#include "ProgramTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

using Programs = std::vector<ProgramCase>;

// The text of a row as the list shows it; program rows marked, so that a
// program and a history entry of the same text differ.
std::wstring RowText(const TSuggestionRow& row, const Texts& history, const Programs& programs,
                     const Texts& folder) {
    // An index counts within its own source, so the source has to be looked at first. The lookups
    // use at(), which turns an index past the end into a failing test.
    switch (row.Source) {
    case TRowSource::History:
        return history.at(row.Index);
    case TRowSource::Program:
        return L"program:" + programs.at(row.Index).name;
    // Leaves the switch for the return after it, so that the function ends with a return on every
    // path.
    case TRowSource::FolderEntry:
        break;
    }
    return folder.at(row.Index);
}

struct RankCase {
    const char* name;
    Texts history; // most recent first
    Texts folder;
    std::wstring typed;
    Texts expected; // the rows' texts, top to bottom
    // Far above the number of rows in any case, so the limit matters only where a case sets a
    // smaller one.
    size_t mostRows = 100;
    // Stands after mostRows, so a case with programs has to write the limit too, even when it is
    // the usual 100.
    Programs programs = {}; // in name order
};

class Rank : public ::testing::TestWithParam<RankCase> {};

// Ranks without preferences, so this is the plain order: by group, then by the rules within each
// group. The whole list is compared, so a surplus row fails as much as a missing one.
TEST_P(Rank, GivesTheRowsInOrder) {
    const RankCase& c = GetParam();
    Texts rows;
    // Keeps the order of c.programs, so the index in a row fits both lists.
    const std::vector<TProgramTexts> programs = TextsOf(c.programs);
    for (const TSuggestionRow& row :
         RankSuggestions({c.history, programs, c.folder}, c.typed, c.mostRows))
        rows.push_back(RowText(row, c.history, c.programs, c.folder));
    EXPECT_EQ(rows, c.expected);
}

// How the groups come about, for "mail draft": no entry begins with the whole text. In "xdraft
// to-mail" and "mail xdraft" the first word, mail, starts a part, so both come before "xmail
// draft", where it stands inside one; that draft starts a part there does not help. Within a group
// the history keeps its order. A limit cuts the end of the finished order: in
// ProgramsCountTowardsTheMost the weak program "ba" and the folder entry "a1" fall away.
const RankCase kRankCases[] = {
    {"BeginsWithTextThenPartStartThenRestInHistoryOrder",
     {L"c:\\tools\\xnote.exe", L"c:\\tools\\note.exe", L"notes.txt", L"c:\\my-notebook",
      L"note.exe"},
     {},
     L"note",
     {L"notes.txt", L"note.exe", L"c:\\tools\\note.exe", L"c:\\my-notebook",
      L"c:\\tools\\xnote.exe"}},
    {"EveryPartSeparatorStartsAPart",
     {L"axb", L"a.b", L"a-b", L"a_b", L"a b", L"a/b", L"a\\b"},
     {},
     L"b",
     {L"a.b", L"a-b", L"a_b", L"a b", L"a/b", L"a\\b", L"axb"}},
    {"EveryWordMustOccurInAnyOrder",
     {L"reports 2024 draft.doc", L"draft.doc", L"2024 reports.xls", L"reports.doc"},
     {},
     L"rep 2024",
     {L"reports 2024 draft.doc", L"2024 reports.xls"}},
    {"BeginsWithTheWholeTypedTextBlanksIncluded",
     {L"x notepad readme", L"notepad readme.txt"},
     {},
     L"notepad r",
     {L"notepad readme.txt", L"x notepad readme"}},
    {"PartStartIsJudgedByTheFirstWordOnly",
     {L"xdraft to-mail", L"mail xdraft", L"xmail draft"},
     {},
     L"mail draft",
     {L"xdraft to-mail", L"mail xdraft", L"xmail draft"}},
    {"ALaterOccurrenceOfTheWordCanStartAPart", {L"xab", L"xab.ab"}, {}, L"ab", {L"xab.ab", L"xab"}},
    {"FoldedLettersOutsideAsciiMatch",
     {L"c:\\\u00e4rger\\\u03c3\u03bf\u03c6\u03b9\u03b1.txt", L"other"},
     {},
     L"\u03c3\u03bf\u03c6",
     {L"c:\\\u00e4rger\\\u03c3\u03bf\u03c6\u03b9\u03b1.txt"}},
    {"FolderEntriesFollowInNameOrderAndOnlyThoseThatBeginWithTheText",
     {L"c:\\d\\zeta.exe", L"c:\\x\\alpha"},
     {L"c:\\d\\beta", L"c:\\d\\alpha.txt", L"c:\\d\\zeta.exe", L"c:\\d\\gamma"},
     L"c:\\d\\",
     {L"c:\\d\\zeta.exe", L"c:\\d\\alpha.txt", L"c:\\d\\beta", L"c:\\d\\gamma"}},
    {"FolderEntriesFilteredByTheTypedName",
     {},
     {L"c:\\d\\alps", L"c:\\d\\beta.txt", L"c:\\d\\alpha.txt"},
     L"c:\\d\\al",
     {L"c:\\d\\alpha.txt", L"c:\\d\\alps"}},
    {"EachTextShownOnce",
     {L"a.exe", L"a.exe", L"ab.exe"},
     {L"ab.exe", L"ac.exe"},
     L"a",
     {L"a.exe", L"ab.exe", L"ac.exe"}},
    {"AtMostTheFirstRowsOfTheOrder",
     {L"xa", L"a2", L"a1", L"ya"},
     {L"a0", L"a3"},
     L"a",
     {L"a2", L"a1", L"xa"},
     3},
    {"FolderEntriesFillUpToTheMost",
     {L"xa"},
     {L"a3", L"a0", L"a1"},
     L"a",
     {L"xa", L"a0", L"a1"},
     3},
    {"NothingMatches", {L"alpha", L"beta"}, {L"gamma"}, L"delta", {}},
    {"NoWordNoRows", {L"alpha", L" beta"}, {L" x"}, L"  ", {}},
    {"EmptyTextNoRows", {L"alpha"}, {L"alpha"}, L"", {}},
    // Programs by name: strong history, strong programs, the rest of the
    // history, weak programs, folder entries.
    {"ProgramsStandBetweenTheHistorysGroups",
     {L"x\\rewrite.txt", L"c:\\writ.exe", L"notes\\writing.doc"},
     {L"writ-folder"},
     L"writ",
     {L"c:\\writ.exe", L"notes\\writing.doc", L"program:writepad", L"program:letter writer",
      L"x\\rewrite.txt", L"program:overwrite", L"writ-folder"},
     100,
     {{L"letter writer", L"lwriter"},
      {L"overwrite", L"ow"},
      {L"paint", L"mspaint"},
      {L"writepad", L"writepad"}}},
    {"AProgramIsStrongByItsNameItsWordsOrItsTargetInThatOrder",
     {},
     {},
     L"pad",
     {L"program:pad editor", L"program:zed-pad", L"program:note_pad", L"program:plain.pad",
      L"program:text tool", L"program:keypad"},
     100,
     {{L"keypad", L"keypad"},
      {L"note_pad", L""},
      {L"pad editor", L""},
      {L"plain.pad", L""},
      {L"text tool", L"padtool"},
      {L"zed-pad", L""}}},
    {"TheNameBeginningWithTheWholeTextIsStrong",
     {},
     {},
     L"my ed",
     {L"program:my editor", L"program:xmy ed"},
     100,
     {{L"my editor", L""}, {L"xmy ed", L""}}},
    {"EveryWordInTheNameOrTheTarget",
     {},
     {},
     L"paint zeb",
     {L"program:paint", L"program:zebra"},
     100,
     {{L"paint", L"zebra"}, {L"zebra", L"zebrapaint"}, {L"zebra2", L"zebra2"}}},
    {"ATextShownByTheHistoryIsNotShownAgain",
     {L"notepad"},
     {},
     L"note",
     {L"notepad", L"program:notes"},
     100,
     {{L"notepad", L"notepad"}, {L"notes", L""}}},
    {"ProgramsCountTowardsTheMost",
     {L"xa"},
     {L"a1"},
     L"a",
     {L"program:a prog", L"program:b-a", L"xa"},
     3,
     {{L"a prog", L""}, {L"b-a", L""}, {L"ba", L""}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Rank, ::testing::ValuesIn(kRankCases), CaseName());

// The program you mean, first: small program lists (in name order, as the
// catalogue gives them) and the rows they give.
struct ProgramOrderCase {
    const char* name;
    // The order given here is not the order expected: the ranking has to sort by how well a
    // program matches, and then by length.
    Programs programs;
    std::wstring typed;
    Texts expected;
};

class ProgramOrder : public ::testing::TestWithParam<ProgramOrderCase> {};

// Programs are the only source, so the index leads straight to c.programs and the names need no
// mark.
TEST_P(ProgramOrder, PutsTheStrongestKindFirst) {
    const ProgramOrderCase& c = GetParam();
    const std::vector<TProgramTexts> programs = TextsOf(c.programs);
    Texts rows;
    for (const TSuggestionRow& row : RankSuggestions({{}, programs, {}}, c.typed, 16))
        rows.push_back(c.programs.at(row.Index).name);
    EXPECT_EQ(rows, c.expected);
}

// Gives a name to the last value of a ProgramCase, which would be a bare true in the table.
constexpr bool kOnPath = true;

// The kind of match comes before the length: for "fox", Foxit Reader stands before the shorter
// Firefox, where the letters begin inside the word. Length decides within a kind, as with Mantis,
// Mandelbrot and Manager Tool Long. Programs found only on the path step behind the others of
// their strength: for "reg", Registry Editor matches just by the beginning of a word and still
// passes reg, whose whole name was typed.
const ProgramOrderCase kProgramOrderCases[] = {
    {"TheWholeNameBeforeALongerOne", {{L"mail"}, {L"mailbird"}}, L"mail", {L"mail", L"mailbird"}},
    {"AWholeWordBeforeABeginning",
     {{L"obs studio"}, {L"obsidian"}},
     L"obs",
     {L"obs studio", L"obsidian"}},
    {"TheNameBeforeALaterWord",
     {{L"component services"}, {L"services"}},
     L"services",
     {L"services", L"component services"}},
    {"EachTypedWordItsOwnWordBeforeLettersInOrder",
     {{L"developer command prompt"}, {L"device manager"}},
     L"dev man",
     {L"device manager", L"developer command prompt"}},
    {"TheTargetBeforeSpelling",
     {{L"Remote Desktop Connection", L"mstsc"}, {L"MS Tools Screen Capture"}},
     L"mstsc",
     {L"Remote Desktop Connection", L"MS Tools Screen Capture"}},
    {"InitialsAndGluedWords",
     {{L"Visual Studio Code", L"Code"},
      {L"Visual Studio Installer", L"setup"},
      {L"VLC media player", L"vlc"}},
     L"vsc",
     {L"Visual Studio Code"}},
    {"AStartMenuProgramBeforeThePathsOfAStrongerKind",
     {{L"reg", L"reg", L"", kOnPath},
      {L"regedit", L"regedit", L"", kOnPath},
      {L"Registry Editor", L"regedit"}},
     L"reg",
     {L"Registry Editor", L"reg", L"regedit"}},
    {"AShortcutBeforeThePathsProgramOfItsTarget",
     {{L"cmd", L"cmd", L"", kOnPath}, {L"Command Prompt", L"cmd"}},
     L"cmd",
     {L"Command Prompt", L"cmd"}},
    {"WeakKindsEachWithThePathsProgramsAfterTheOthers",
     {{L"chromedriver", L"chromedriver", L"", kOnPath},
      {L"Google Chrome", L"chrome"},
      {L"xchromium", L"xchromium", L"", kOnPath},
      {L"Zchromium"}},
     L"chorme",
     {L"Google Chrome", L"chromedriver"}},
    {"TheShorterNameFirstWithinAKind",
     {{L"Manager Tool Long"}, {L"Mandelbrot"}, {L"Mantis"}},
     L"man",
     {L"Mantis", L"Mandelbrot", L"Manager Tool Long"}},
    {"StrongBeforeWeakWhateverTheLength",
     {{L"Firefox"}, {L"Foxit Reader"}, {L"Fox"}},
     L"fox",
     {L"Fox", L"Foxit Reader", L"Firefox"}},
};

INSTANTIATE_TEST_SUITE_P(Lists, ProgramOrder, ::testing::ValuesIn(kProgramOrderCases), CaseName());

// The launch records' preferences: weights order the rows within each
// group, and the row taken last for the typed text comes first.
struct PreferCase {
    const char* name;
    Texts history;
    Programs programs;
    Texts folder;
    std::wstring typed;
    // One weight for each history entry, by its position in the history and not by its row. A list
    // that is empty or too short means no weight for the entries it does not reach.
    std::vector<double> historyWeights;
    // The same by position in programs, so in name order.
    std::vector<double> programWeights;
    // The row to put first, by source and index; nullopt when none was taken.
    std::optional<TSuggestionRow> taken;
    Texts expected;
};

class Prefer : public ::testing::TestWithParam<PreferCase> {};

TEST_P(Prefer, OrdersTheRowsByTheWeightsWithinEachGroup) {
    const PreferCase& c = GetParam();
    // Takes pointers to the weights of the case and copies none of them. The case outlives the
    // test's body, so they stay good through the ranking.
    TRankPreferences preferences;
    preferences.HistoryWeights = &c.historyWeights;
    preferences.ProgramWeights = &c.programWeights;
    preferences.Taken = c.taken;
    Texts rows;
    const std::vector<TProgramTexts> programs = TextsOf(c.programs);
    for (const TSuggestionRow& row :
         RankSuggestions({c.history, programs, c.folder}, c.typed, 100, preferences))
        rows.push_back(RowText(row, c.history, c.programs, c.folder));
    EXPECT_EQ(rows, c.expected);
}

// Two entries for each group of "note": the first two begin with it, the next two have it at the
// start of a later part, and the last two inside a word. With two in each, a weight can swap a
// pair, and a row that left its group would be noticed.
const Texts kNoteHistory = {L"notes.txt",       L"note.exe", L"c:\\a\\note.exe",
                            L"c:\\b\\note.txt", L"xnote",    L"ynote"};
// Two programs of one kind (the name begins with the text), the shorter
// first; one weak.
const Programs kNotePrograms = {{L"notebook"}, {L"notepad"}, {L"wnote"}};

// The second case, traced: with {0, 1, 0, 3, 0, 2}, note.exe passes notes.txt by 1 to 0,
// c:\b\note.txt passes its neighbour by 3 to 0, and ynote passes xnote by 2 to 0. The 3, the
// highest, still stays below notes.txt with its 0, since that is in a better group. Among the
// programs, the 5 puts notebook before the shorter notepad, while wnote keeps its last place as a
// weak one. A taken row leaves all groups behind, but only if it matches and its index exists.
const PreferCase kPreferCases[] = {
    {"NoWeightsKeepTheOrder",
     kNoteHistory,
     kNotePrograms,
     {},
     L"note",
     {},
     {},
     std::nullopt,
     {L"notes.txt", L"note.exe", L"c:\\a\\note.exe", L"c:\\b\\note.txt", L"program:notepad",
      L"program:notebook", L"xnote", L"ynote", L"program:wnote"}},
    {"WeightedRowsLeadTheirOwnGroupOnlyHighestFirst",
     kNoteHistory,
     kNotePrograms,
     {},
     L"note",
     {0, 1, 0, 3, 0, 2},
     {5, 0, 1},
     std::nullopt,
     {L"note.exe", L"notes.txt", L"c:\\b\\note.txt", L"c:\\a\\note.exe", L"program:notebook",
      L"program:notepad", L"ynote", L"xnote", L"program:wnote"}},
    {"EqualWeightsKeepTheGroupsOrderAndShortWeightListsMeanNone",
     kNoteHistory,
     kNotePrograms,
     {},
     L"note",
     {0, 0, 0, 0, 4, 4},
     {0, 0},
     std::nullopt,
     {L"notes.txt", L"note.exe", L"c:\\a\\note.exe", L"c:\\b\\note.txt", L"program:notepad",
      L"program:notebook", L"xnote", L"ynote", L"program:wnote"}},
    {"ATakenWeakProgramComesFirst",
     kNoteHistory,
     kNotePrograms,
     {},
     L"note",
     {5, 5, 5, 5, 5, 5},
     {},
     TSuggestionRow{TRowSource::Program, 2},
     {L"program:wnote", L"notes.txt", L"note.exe", L"c:\\a\\note.exe", L"c:\\b\\note.txt",
      L"program:notepad", L"program:notebook", L"xnote", L"ynote"}},
    {"ATakenHistoryEntryOfTheRestComesFirst",
     kNoteHistory,
     {},
     {},
     L"note",
     {},
     {},
     TSuggestionRow{TRowSource::History, 5},
     {L"ynote", L"notes.txt", L"note.exe", L"c:\\a\\note.exe", L"c:\\b\\note.txt", L"xnote"}},
    {"ATakenFolderEntryComesFirst",
     {L"c:\\d\\x"},
     {},
     {L"c:\\d\\a", L"c:\\d\\b"},
     L"c:\\d\\",
     {},
     {},
     TSuggestionRow{TRowSource::FolderEntry, 1},
     {L"c:\\d\\b", L"c:\\d\\x", L"c:\\d\\a"}},
    {"ATakenRowThatDoesNotMatchIsNotShown",
     kNoteHistory,
     {{L"paint", L"mspaint"}},
     {},
     L"note",
     {},
     {},
     TSuggestionRow{TRowSource::Program, 0},
     {L"notes.txt", L"note.exe", L"c:\\a\\note.exe", L"c:\\b\\note.txt", L"xnote", L"ynote"}},
    {"ATakenRowPastTheEndIsNotShown",
     {L"note"},
     {},
     {},
     L"note",
     {},
     {},
     TSuggestionRow{TRowSource::History, 7},
     {L"note"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Prefer, ::testing::ValuesIn(kPreferCases), CaseName());

TEST(TakenRow, CountsTowardsTheMost) {
    const Texts history = {L"note1", L"note2", L"xnote"};
    TRankPreferences preferences;
    // Index 2 is xnote, the weakest match, which a limit of two would otherwise cut off.
    preferences.Taken = TSuggestionRow{TRowSource::History, 2};
    const std::vector<TSuggestionRow> rows =
        RankSuggestions({history, {}, {}}, L"note", 2, preferences);
    // The taken row uses one of the two places, so only note1 follows and note2 is dropped. It is
    // also not repeated at its usual place.
    EXPECT_EQ(rows,
              (std::vector<TSuggestionRow>{{TRowSource::History, 2}, {TRowSource::History, 0}}));
}

// Where the typed letters matched in a row's text.
struct PositionsCase {
    const char* name;
    std::wstring text;
    TRowSource source;
    std::wstring typed;
    // Positions in the row's text, counted from zero and ascending, whatever the order in which
    // the words were typed.
    std::vector<uint16_t> expected;
    // Needed only by a program that is found through its target; it stays empty for the other
    // rows.
    std::wstring targetName = L"";
};

class MatchedAt : public ::testing::TestWithParam<PositionsCase> {};

TEST_P(MatchedAt, MarksTheTypedLettersInTheRowsText) {
    const PositionsCase& c = GetParam();
    // The same text is prepared as a list entry and as a program, and the source of the case
    // decides which one is handed over. The other sources stay empty, so the single row can only
    // come from the one meant.
    const Texts texts = {c.text};
    const std::vector<TProgramTexts> programs = TextsOf({{c.text, c.targetName}});
    const bool program = c.source == TRowSource::Program;
    const bool folder = c.source == TRowSource::FolderEntry;
    const std::vector<TSuggestionRow> rows = RankSuggestions(
        {c.source == TRowSource::History ? texts : Texts{},
         program ? programs : std::vector<TProgramTexts>{}, folder ? texts : Texts{}},
        c.typed, 16);
    // Has to stop the test when it fails, because the checks below read the first row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Source, c.source);
    EXPECT_EQ(rows[0].MatchedAt, c.expected);
}

// Traced for "mail dr" in c:\a\draft-mail.doc: mail starts a part at 11 and gives 11 to 14, dr is
// first found at 5 and gives 5 and 6, and the two are then put in order. The blank between typed
// words marks nothing, so "my n" gives 0, 1 and 3. In "xabyab" only the first "ab" is marked. A
// program found by its target alone has no letters to mark in the name it shows.
const PositionsCase kPositionsCases[] = {
    {"HistoryBeginningBlanksLeftOut", L"my notes.txt", TRowSource::History, L"my n", {0, 1, 3}},
    {"HistoryPartStartThenOtherWordsFirstOccurrence",
     L"c:\\a\\draft-mail.doc",
     TRowSource::History,
     L"mail dr",
     {5, 6, 11, 12, 13, 14}},
    {"HistoryRestEachWordWhereItFirstOccurs", L"xabyab", TRowSource::History, L"ab", {1, 2}},
    {"FolderEntryTheTypedPath",
     L"c:\\d\\alps",
     TRowSource::FolderEntry,
     L"c:\\d\\al",
     {0, 1, 2, 3, 4, 5, 6}},
    {"ProgramWordStart", L"letter writer", TRowSource::Program, L"writ", {7, 8, 9, 10}},
    {"ProgramFoundByItsTargetOnly", L"remote desktop", TRowSource::Program, L"mstsc", {}, L"mstsc"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MatchedAt, ::testing::ValuesIn(kPositionsCases), CaseName());

TEST(AltName, IsMatchedAsTheTargetsFileNameIs) {
    // Neither name contains the typed text, and neither does the target pbrush, so the third text
    // alone can bring these two up. "paint" matches it from its beginning, "xpaint" only inside
    // the word.
    const std::vector<TProgramTexts> programs =
        TextsOf({{L"zeichnen", L"pbrush", L"paint"}, {L"other", L"", L"xpaint"}});
    const std::vector<TSuggestionRow> rows = RankSuggestions({{}, programs, {}}, L"paint", 16);
    EXPECT_EQ(rows,
              (std::vector<TSuggestionRow>{{TRowSource::Program, 0}, {TRowSource::Program, 1}}))
        << "the first strong by its other name, the second weak";
}

// Both kinds of separator count, and the last one ends the folder whichever kind it is. It is kept
// in the result, so "d:/x" gives "d:/".
TEST(TypedFolder, IsTheTextUpToItsLastSeparator) {
    EXPECT_EQ(TypedFolder("c:\\tools\\no"), "c:\\tools\\");
    // A text that ends with a separator is a folder already and comes back whole.
    EXPECT_EQ(TypedFolder("c:/tools/sub\\"), "c:/tools/sub\\");
    EXPECT_EQ(TypedFolder("d:/x"), "d:/");
    // Without a separator no folder was typed, and the result is empty, as it is for an empty
    // text.
    EXPECT_EQ(TypedFolder("notepad"), "");
    EXPECT_EQ(TypedFolder(""), "");
}

} // namespace
