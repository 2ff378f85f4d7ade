// The order of the suggestions: texts are given already folded, as the
// program folds them before ranking.
#include "suggest/SuggestionRank.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

using Programs = std::vector<TProgramTexts>;

// The text of a row as the list shows it; program rows marked, so that a
// program and a history entry of the same text differ.
std::wstring RowText(const TSuggestionRow& row, const Texts& history, const Programs& programs,
                     const Texts& folder) {
    switch (row.Source) {
    case TRowSource::History:
        return history.at(row.Index);
    case TRowSource::Program:
        return L"program:" + programs.at(row.Index).Name;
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
    size_t mostRows = 100;
    Programs programs = {}; // in name order
};

class Rank : public ::testing::TestWithParam<RankCase> {};

TEST_P(Rank, GivesTheRowsInOrder) {
    const RankCase& c = GetParam();
    Texts rows;
    for (const TSuggestionRow& row :
         RankSuggestions({c.history, c.programs, c.folder}, c.typed, c.mostRows))
        rows.push_back(RowText(row, c.history, c.programs, c.folder));
    EXPECT_EQ(rows, c.expected);
}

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
     {L"c:\\writ.exe", L"notes\\writing.doc", L"program:letter writer", L"program:writepad",
      L"x\\rewrite.txt", L"program:overwrite", L"writ-folder"},
     100,
     {{L"letter writer", L"lwriter"},
      {L"overwrite", L"ow"},
      {L"paint", L"mspaint"},
      {L"writepad", L"writepad"}}},
    {"AProgramIsStrongByItsNameItsWordsOrItsTarget",
     {},
     {},
     L"pad",
     {L"program:note_pad", L"program:pad editor", L"program:plain.pad", L"program:text tool",
      L"program:zed-pad", L"program:keypad"},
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

TEST(TypedFolder, IsTheTextUpToItsLastSeparator) {
    EXPECT_EQ(TypedFolder("c:\\tools\\no"), "c:\\tools\\");
    EXPECT_EQ(TypedFolder("c:/tools/sub\\"), "c:/tools/sub\\");
    EXPECT_EQ(TypedFolder("d:/x"), "d:/");
    EXPECT_EQ(TypedFolder("notepad"), "");
    EXPECT_EQ(TypedFolder(""), "");
}

} // namespace
