// The order of the rows with and without launch records: the weights that
// the records give each field's history and the programs, and the row taken
// for a typed text, as the ranking then orders them.
#include "suggest/RecordPreferences.h"

#include "CaseName.h"
#include "ProgramTexts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// Seconds in a day, so that the ages in the cases can be written as kNow less a number of days.
constexpr TUtcSeconds kDay = 86400;
// The present for the whole suite. It is handed in along with the records, so the age of a launch,
// and with it the order of the rows, is the same on every run.
constexpr TUtcSeconds kNow = 1800000000;

using Texts = std::vector<std::wstring>;

// Folds byte by byte and widens each byte to one character, so the letters are not decoded:
// "PC.exe" gives L"pc.exe", which is enough for the plain ASCII texts used here. The cast to
// unsigned char is needed because tolower is undefined for a negative char.
std::wstring Fold(const AnsiString& text) {
    std::wstring folded;
    for (const char c : text)
        folded += static_cast<wchar_t>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// The same folding for wide texts. For ASCII it has to agree with Fold above: a record of
// "c:\apps\putty.exe" and the program path "C:\Apps\putty.exe" must meet in one spelling, or the
// record would give that program no weight.
std::wstring FoldWide(const std::wstring& text) {
    std::wstring folded;
    for (const wchar_t c : text)
        folded += static_cast<wchar_t>(std::towlower(c));
    return folded;
}

// The programs of these tests differ in name and path only; the source and the remaining fields
// are the same for each.
TProgram Program(const std::wstring& name, const std::wstring& path) {
    return {TProgramSource::AppPaths, name, L"", {path, false, {}, {}}};
}

// The programs offered by name, already in name order.
TProgramList Programs(const std::vector<TProgram>& programs) {
    // Programs and Texts grow side by side: entry i of one belongs to entry i of the other. The
    // ranking sees only the texts and answers with an index, which the test then uses to look up
    // the program's name.
    TProgramList list;
    for (const TProgram& program : programs) {
        list.Programs.push_back(program);
        list.Texts.push_back({TestWords(program.Name), TestWords(program.TargetName)});
    }
    return list;
}

// One situation and the rows it must give. The records are added first, then the taken rows in the
// order listed, and only then is the typed text ranked.
struct OrderCase {
    const char* name;
    // Also decides whether programs are offered at all: they are for the program field, while the
    // other fields are ranked from their history alone.
    TLaunchField field;
    Texts history; // folded, newest first
    // Each holds the program, its parameters and its folder, then the number of launches and the
    // time that their age is counted from.
    std::vector<TLaunchRecord> records;
    std::vector<TTakenRow> taken;
    // Empty when no program is named. With "notepad.exe" here, "-v -a" leads although it was used
    // once, 30 days ago, and "-v -b" nine times just now by write.exe; with the field empty, the
    // same records put "-v -a" third.
    std::wstring program; // the program field's text, folded
    std::wstring typed;
    // The first rows, top to bottom; program rows marked "program:". (The
    // programs' own order after them is the matching's.)
    Texts expected;
};

class RowOrder : public ::testing::TestWithParam<OrderCase> {};

// In name order, as the ranking expects its programs. The test reads row indexes back through this
// same list.
const TProgramList kPrograms = Programs({Program(L"Paint", L"C:\\Apps\\paint.exe"),
                                         Program(L"Postman", L"C:\\Apps\\Postman.exe"),
                                         Program(L"Putty", L"C:\\Apps\\putty.exe")});

TEST_P(RowOrder, FollowsTheRecords) {
    const OrderCase& c = GetParam();
    // The records get the folding function, since the cases give them names in mixed case, such as
    // "TOOL-NEW.EXE", while the history is already folded.
    TLaunchRecords records(Fold);
    for (const TLaunchRecord& record : c.records)
        records.AddRecord(record);
    for (const TTakenRow& row : c.taken)
        records.Took(row);
    // Made anew for each case, so that no weights worked out for one case can reach the next.
    TRecordPreferences preferences(FoldWide);
    const TProgramList* programs = c.field == TLaunchField::Program ? &kPrograms : nullptr;
    // The preferences refer to their weights by pointer, so the objects they came from have to
    // stay alive until the ranking below is done.
    const TRankPreferences prefer =
        preferences.For({&records, c.field, c.program, kNow}, c.history, programs, c.typed);
    // No folder entries take part, so a row is either a history entry or a program. The two-way
    // choice in the loop relies on this.
    const Texts none;
    Texts rows;
    // The limit of 16 is above what any case can give, at most five history entries and three
    // programs, so no row is lost to it.
    for (const TSuggestionRow& row : RankSuggestions(
             {c.history, programs ? programs->Texts : std::vector<TProgramTexts>(), none}, c.typed,
             16, prefer))
        rows.push_back(row.Source == TRowSource::History
                           ? c.history.at(row.Index)
                           : L"program:" + kPrograms.Programs.at(row.Index).Name);
    // This has to stop the test when there are too few rows: the resize below would otherwise fill
    // up with empty texts. Surplus rows are cut off, so a case may list only the top of the order;
    // for "p" with three history entries, the three programs after them are not compared.
    ASSERT_GE(rows.size(), c.expected.size());
    rows.resize(c.expected.size());
    EXPECT_EQ(rows, c.expected);
}

// Each begins with "tool", so typing that puts them in one group, where only the weights or the
// given order can decide.
const Texts kTools = {L"tool-new.exe", L"tool-daily.exe", L"tool-old.exe", L"tool-plain.exe"};

// A weight moves a row within its group only. In WeightsOrderWithinEachGroup, tool-b.exe passes
// tool-a.exe with a single launch, but c:\x\tool.exe stays last in spite of its 50, because the
// typed text begins a later part of it and not the whole entry.
INSTANTIATE_TEST_SUITE_P(
    LaunchRecords, RowOrder,
    ::testing::Values(
        OrderCase{"WithoutRecordsTheHistorysOrder",
                  TLaunchField::Program,
                  kTools,
                  {},
                  {},
                  L"",
                  L"tool",
                  kTools},
        // Used daily passes used once yesterday; months of rest sink a
        // program below both, still before the entries without records.
        OrderCase{"OftenAndLatelyFirstThenTheRestInTheirOrder",
                  TLaunchField::Program,
                  {L"tool-plain.exe", L"tool-new.exe", L"tool-daily.exe", L"tool-old.exe",
                   L"tool-other.exe"},
                  {{{"TOOL-NEW.EXE", "", ""}, 1, kNow - kDay},
                   {{"tool-daily.exe", "a", ""}, 20, kNow - kDay / 2},
                   {{"tool-daily.exe", "b", ""}, 10, kNow},
                   {{"tool-old.exe", "", ""}, 40, kNow - 120 * kDay}},
                  {},
                  L"",
                  L"tool",
                  {L"tool-daily.exe", L"tool-new.exe", L"tool-old.exe", L"tool-plain.exe",
                   L"tool-other.exe"}},
        // Each group keeps its place: a weight orders only within it.
        OrderCase{"WeightsOrderWithinEachGroup",
                  TLaunchField::Program,
                  {L"c:\\x\\tool.exe", L"tool-a.exe", L"tool-b.exe"},
                  {{{"c:\\x\\tool.exe", "", ""}, 50, kNow}, {{"tool-b.exe", "", ""}, 1, kNow}},
                  {},
                  L"",
                  L"tool",
                  {L"tool-b.exe", L"tool-a.exe", L"c:\\x\\tool.exe"}},
        OrderCase{"ProgramsByWhatTheirRowFillsIn",
                  TLaunchField::Program,
                  {},
                  {{{"c:\\apps\\putty.exe", "", ""}, 2, kNow}},
                  {},
                  L"",
                  L"p",
                  {L"program:Putty", L"program:Paint", L"program:Postman"}},
        OrderCase{"TheRowTakenForTheTextComesFirst",
                  TLaunchField::Program,
                  {L"pa.exe", L"pb.exe"},
                  {{{"pa.exe", "", ""}, 9, kNow}},
                  {{"P", TTakenKind::ProgramName, "Postman", kNow}},
                  L"",
                  L"p",
                  {L"program:Postman", L"pa.exe", L"pb.exe", L"program:Paint", L"program:Putty"}},
        OrderCase{"TheHistoryRowTakenComesFirst",
                  TLaunchField::Program,
                  {L"pa.exe", L"pb.exe", L"pc.exe"},
                  {},
                  {{"p", TTakenKind::HistoryEntry, "PC.exe", kNow}},
                  L"",
                  L"p",
                  {L"pc.exe", L"pa.exe", L"pb.exe"}},
        // Only for exactly that text, and only while it matches.
        OrderCase{"TheRowTakenForAnotherTextChangesNothing",
                  TLaunchField::Program,
                  {L"pa.exe", L"pc.exe"},
                  {},
                  {{"p", TTakenKind::HistoryEntry, "pc.exe", kNow},
                   {"pa", TTakenKind::HistoryEntry, "pc.exe", kNow}},
                  L"",
                  L"pa",
                  {L"pa.exe"}},
        // With the program field naming a program, its own parameters come
        // first, the rest of the field's history after them by their own use.
        OrderCase{"TheNamedProgramsParametersFirst",
                  TLaunchField::Parameters,
                  {L"-v -x", L"-v -a", L"-v -b", L"-v -n"},
                  {{{"notepad.exe", "-v -a", ""}, 1, kNow - 30 * kDay},
                   {{"write.exe", "-v -b", ""}, 9, kNow},
                   {{"write.exe", "-v -x", ""}, 1, kNow}},
                  {},
                  L"notepad.exe",
                  L"-v",
                  {L"-v -a", L"-v -b", L"-v -x", L"-v -n"}},
        OrderCase{"TheParametersOfEveryProgramWithoutOneNamed",
                  TLaunchField::Parameters,
                  {L"-v -x", L"-v -a", L"-v -b", L"-v -n"},
                  {{{"notepad.exe", "-v -a", ""}, 1, kNow - 30 * kDay},
                   {{"write.exe", "-v -b", ""}, 9, kNow},
                   {{"write.exe", "-v -x", ""}, 1, kNow}},
                  {},
                  L"",
                  L"-v",
                  {L"-v -b", L"-v -x", L"-v -a", L"-v -n"}},
        OrderCase{
            "TheNamedProgramsFoldersFirst",
            TLaunchField::WorkingDir,
            {L"c:\\work", L"c:\\temp"},
            {{{"notepad.exe", "", "C:\\Temp"}, 1, kNow}, {{"write.exe", "", "C:\\Work"}, 5, kNow}},
            {},
            L"notepad.exe",
            L"c:",
            {L"c:\\temp", L"c:\\work"}}),
    CaseName());

// The weights are worked out once; a change to the records is seen at the
// next ranking.
TEST(LaunchRecords, AChangeToTheRecordsReordersTheNextRanking) {
    TLaunchRecords records(Fold);
    records.AddRecord({{"tool-a.exe", "", ""}, 2, kNow});
    // The entry without a record stands first, so only a weight can bring tool-a.exe to the top in
    // the first check.
    const Texts history = {L"tool-b.exe", L"tool-a.exe"};
    // One object serves both rankings. With a new one for each, weights kept from before the
    // change could not show up.
    TRecordPreferences preferences(FoldWide);
    // Holds a pointer to the records and not a copy, so the launches added further down are seen
    // through the same field.
    const TFieldRecords field{&records, TLaunchField::Program, L"", kNow};
    // Asks for the preferences again at each call, as a new ranking would. History is the only
    // source given, so the index of the first row can be looked up there directly.
    const auto first = [&] {
        const Texts none;
        const std::vector<TProgramTexts> noPrograms;
        const auto rows = RankSuggestions({history, noPrograms, none}, L"tool", 16,
                                          preferences.For(field, history, nullptr, L"tool"));
        return history.at(rows.at(0).Index);
    };
    EXPECT_EQ(first(), L"tool-a.exe");
    // Three launches against the two of tool-a.exe, at the same moment, so that the number alone
    // decides.
    records.Launched({"tool-b.exe", "", ""}, kNow);
    records.Launched({"tool-b.exe", "", ""}, kNow);
    records.Launched({"tool-b.exe", "", ""}, kNow);
    EXPECT_EQ(first(), L"tool-b.exe");
}

} // namespace
