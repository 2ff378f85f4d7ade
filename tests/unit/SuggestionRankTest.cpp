// The order of the suggestions: texts are given already folded, as the
// program folds them before ranking.
#include "app/SuggestionRank.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

struct RankCase {
    const char* name;
    Texts history; // most recent first
    Texts folder;
    std::wstring typed;
    Texts expected; // the rows' texts, top to bottom
    size_t mostRows = 100;
};

class Rank : public ::testing::TestWithParam<RankCase> {};

TEST_P(Rank, GivesTheRowsInOrder) {
    const RankCase& c = GetParam();
    Texts rows;
    for (const TSuggestionRow& row : RankSuggestions(c.history, c.folder, c.typed, c.mostRows))
        rows.push_back(row.FromHistory ? c.history.at(row.Index) : c.folder.at(row.Index));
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
