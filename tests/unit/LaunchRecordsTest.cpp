// The launch records: counts and times per combination, their bound, the
// removals, the replay of one run's changes over what another copy saved,
// and the weights that the ranking gets.
#include "suggest/LaunchRecords.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr TUtcSeconds kDay = 86400;
constexpr TUtcSeconds kWeek = 7 * kDay;
// Some Monday in 2027, midday.
constexpr TUtcSeconds kNow = 1800000000;

// ASCII letters in lower case: enough to show that texts compare folded.
std::wstring Fold(const AnsiString& text) {
    std::wstring folded;
    for (const char c : text)
        folded += static_cast<wchar_t>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

TLaunchRecords NewRecords() {
    return TLaunchRecords(Fold);
}

struct TCountAndTime {
    std::uint32_t Count;
    TUtcSeconds Last;
    bool operator==(const TCountAndTime& other) const {
        return Count == other.Count && Last == other.Last;
    }
};

// The count and last time of a combination; {0, 0} when there is no record.
TCountAndTime Held(const TLaunchRecords& records, const TLaunch& launch) {
    for (const TLaunchRecord& record : records.Records())
        if (Fold(record.Launch.Program) == Fold(launch.Program) &&
            Fold(record.Launch.Parameters) == Fold(launch.Parameters) &&
            Fold(record.Launch.WorkingDir) == Fold(launch.WorkingDir))
            return {record.Count, record.LastUsed};
    return {0, 0};
}

const TLaunch kNotepad{"notepad.exe", "a.txt", "C:\\Temp"};
const TLaunch kNotepadOther{"notepad.exe", "b.txt", "D:\\Work"};
const TLaunch kCalc{"calc.exe", "", ""};

TEST(LaunchRecords, CountsEachCombinationAndKeepsItsLastTime) {
    TLaunchRecords records = NewRecords();
    records.Launched(kNotepad, kNow - kDay);
    records.Launched(kNotepadOther, kNow - kDay / 2);
    // Another spelling of the same combination is the same combination.
    records.Launched({"NOTEPAD.EXE", "A.TXT", "c:\\temp"}, kNow);
    EXPECT_EQ(Held(records, kNotepad), (TCountAndTime{2, kNow}));
    EXPECT_EQ(Held(records, kNotepadOther), (TCountAndTime{1, kNow - kDay / 2}));
    // The latest spelling is the one kept.
    const TLaunch* latest = records.LatestOf(L"notepad.exe");
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(latest->Program, "NOTEPAD.EXE");
    EXPECT_EQ(latest->Parameters, "A.TXT");
}

// Two copies read the same file; each then plays its own changes over what
// the file holds when it saves, so the counts of both add up.
TEST(LaunchRecords, TwoCopiesSavingOneAfterTheOtherAddTheirCounts) {
    TLaunchRecords file = NewRecords();
    file.Launched(kNotepad, kNow - kWeek);
    file.Launched(kNotepad, kNow - kWeek);

    TLaunchRecords firstLive = file;
    TLaunchRecords secondLive = file;
    TLaunchChanges first, second;
    first.Launched(firstLive, kNotepad, kNow - 20);
    first.Launched(firstLive, kCalc, kNow - 15);
    second.Launched(secondLive, kNotepad, kNow - 10);
    second.Launched(secondLive, kNotepadOther, kNow - 5);

    first.ApplyTo(file, kNow);
    second.ApplyTo(file, kNow);
    EXPECT_EQ(Held(file, kNotepad), (TCountAndTime{4, kNow - 10}));
    EXPECT_EQ(Held(file, kCalc), (TCountAndTime{1, kNow - 15}));
    EXPECT_EQ(Held(file, kNotepadOther), (TCountAndTime{1, kNow - 5}));
    // Each copy's live records saw only its own launches.
    EXPECT_EQ(Held(firstLive, kNotepad), (TCountAndTime{3, kNow - 20}));
    EXPECT_EQ(Held(secondLive, kCalc), (TCountAndTime{0, 0}));
}

// A file that holds one combination twice (edited by hand, or two
// spellings) reads as one record.
TEST(LaunchRecords, RecordsOfOneCombinationMerge) {
    TLaunchRecords records = NewRecords();
    records.AddRecord({kNotepad, 3, kNow - kDay});
    records.AddRecord({{"Notepad.exe", "A.txt", "C:\\TEMP"}, 4, kNow - kWeek});
    records.AddRecord({kNotepad, 0, kNow}); // no launch at all: nothing
    EXPECT_EQ(Held(records, kNotepad), (TCountAndTime{7, kNow - kDay}));
    EXPECT_EQ(records.Records().size(), 1u);
    // The count does not wrap.
    records.AddRecord({kNotepad, UINT32_MAX, kNow});
    EXPECT_EQ(Held(records, kNotepad).Count, UINT32_MAX);
}

TEST(LaunchRecords, BeyondTheBoundTheLeastWeightGoes) {
    TLaunchRecords records = NewRecords();
    const auto numbered = [](std::size_t i) {
        return TLaunch{"prog" + std::to_string(i) + ".exe", "", ""};
    };
    // All of them weigh 2; the fifth was used longest ago.
    for (std::size_t i = 0; i < TLaunchRecords::MostRecords; ++i)
        records.AddRecord(i == 5 ? TLaunchRecord{numbered(i), 8, kNow - 2 * kWeek}
                                 : TLaunchRecord{numbered(i), 4, kNow - kWeek});
    records.AddRecord({numbered(9000), 1, kNow - 10 * kWeek}); // weight 1/1024: the lightest
    records.Bound(kNow);
    EXPECT_EQ(records.Records().size(), TLaunchRecords::MostRecords);
    EXPECT_EQ(Held(records, numbered(9000)).Count, 0u);
    EXPECT_EQ(Held(records, numbered(0)).Count, 4u);

    // A launch beyond the bound stays, even when every other weighs more:
    // of the others, the one used longest ago goes.
    records.Launched(numbered(9001), kNow);
    EXPECT_EQ(records.Records().size(), TLaunchRecords::MostRecords);
    EXPECT_EQ(Held(records, numbered(9001)), (TCountAndTime{1, kNow}));
    EXPECT_EQ(Held(records, numbered(5)).Count, 0u);
}

TEST(LaunchRecords, TheRowsTakenAreBoundTooTheOldestGoing) {
    TLaunchRecords records = NewRecords();
    for (std::size_t i = 0; i <= TLaunchRecords::MostTakenRows; ++i)
        records.Took({"t" + std::to_string(i), TTakenKind::HistoryEntry, "x",
                      kNow - static_cast<TUtcSeconds>(TLaunchRecords::MostTakenRows - i)});
    EXPECT_EQ(records.TakenRows().size(), TLaunchRecords::MostTakenRows);
    EXPECT_EQ(records.TakenFor(L"t0"), nullptr);
    EXPECT_NE(records.TakenFor(L"t1"), nullptr);
}

TEST(LaunchRecords, TheLatestRowTakenForATextWins) {
    TLaunchRecords records = NewRecords();
    records.Took({"P", TTakenKind::ProgramName, "Postman", kNow - 10});
    records.Took({"p", TTakenKind::HistoryEntry, "c:\\tools\\putty.exe", kNow});
    // Another copy's older row, played later, does not undo the newer one.
    records.Took({"p", TTakenKind::ProgramName, "Paint", kNow - 5});
    const TTakenRow* taken = records.TakenFor(L"p");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->Kind, TTakenKind::HistoryEntry);
    EXPECT_EQ(taken->Text, "c:\\tools\\putty.exe");
    EXPECT_EQ(records.TakenRows().size(), 1u);
    EXPECT_EQ(records.TakenFor(L"pu"), nullptr);
}

TEST(LaunchRecords, RemovingAnEntryTakesEveryRecordThatHoldsItInThatField) {
    TLaunchRecords records = NewRecords();
    records.Launched(kNotepad, kNow);
    records.Launched(kNotepadOther, kNow);
    records.Launched({"write.exe", "a.txt", ""}, kNow);
    records.Launched({"calc.exe", "", "a.txt"}, kNow); // that text in another field
    records.Took({"no", TTakenKind::HistoryEntry, "Notepad.exe", kNow});
    records.Took({"wr", TTakenKind::HistoryEntry, "write.exe", kNow});

    records.RemoveEntry(TLaunchField::Parameters, "A.TXT");
    EXPECT_EQ(Held(records, kNotepad).Count, 0u);
    EXPECT_EQ(Held(records, {"write.exe", "a.txt", ""}).Count, 0u);
    EXPECT_EQ(Held(records, kNotepadOther).Count, 1u);
    EXPECT_EQ(Held(records, {"calc.exe", "", "a.txt"}).Count, 1u);
    EXPECT_NE(records.TakenFor(L"wr"), nullptr); // only the program field's entries were taken

    records.RemoveEntry(TLaunchField::Program, "notepad.exe");
    EXPECT_EQ(Held(records, kNotepadOther).Count, 0u);
    EXPECT_EQ(records.TakenFor(L"no"), nullptr);
    EXPECT_NE(records.TakenFor(L"wr"), nullptr);
    EXPECT_FALSE(records.HasProgram(L"notepad.exe"));
}

TEST(LaunchRecords, ClearForgetsWhatWasRecordedUpToItsTime) {
    TLaunchRecords file = NewRecords();
    file.Launched(kNotepad, kNow - kDay);
    file.Took({"no", TTakenKind::HistoryEntry, "notepad.exe", kNow - kDay});
    TLaunchRecords live = file;
    TLaunchChanges changes;
    changes.Clear(live, kNow - 100);
    changes.Launched(live, kCalc, kNow - 50);
    EXPECT_EQ(Held(live, kNotepad).Count, 0u);
    EXPECT_EQ(live.TakenFor(L"no"), nullptr);

    // Meanwhile another copy launched one before the clear and one after it.
    file.Launched(kNotepadOther, kNow - 200);
    file.Launched(kNotepad, kNow - 10);
    changes.ApplyTo(file, kNow);
    EXPECT_EQ(Held(file, kNotepadOther).Count, 0u);
    EXPECT_EQ(Held(file, kNotepad), (TCountAndTime{2, kNow - 10}));
    EXPECT_EQ(Held(file, kCalc), (TCountAndTime{1, kNow - 50}));
    EXPECT_EQ(file.TakenFor(L"no"), nullptr);
}

TEST(LaunchRecords, RemovalsPlayedOverTheFileTakeWhatAnotherCopyAdded) {
    TLaunchRecords file = NewRecords();
    TLaunchRecords live = file;
    TLaunchChanges changes;
    changes.RemoveEntry(live, TLaunchField::WorkingDir, "C:\\Temp");
    file.Launched(kNotepad, kNow - 5); // another copy, working in C:\Temp
    changes.ApplyTo(file, kNow);
    EXPECT_EQ(Held(file, kNotepad).Count, 0u);
    EXPECT_TRUE(file.Empty());
}

struct AgeCase {
    const char* name;
    TUtcSeconds age;
    double weight;
};

class AgeWeights : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AgeWeights, HalveEveryWeek) {
    EXPECT_NEAR(AgeWeight(GetParam().age) / GetParam().weight, 1.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(LaunchRecords, AgeWeights,
                         ::testing::Values(AgeCase{"Now", 0, 1.0},
                                           AgeCase{"InTheFuture", -kDay, 1.0},
                                           AgeCase{"OneDay", kDay, 0.905723664263906},
                                           AgeCase{"HalfAWeek", kWeek / 2, 0.707106781186548},
                                           AgeCase{"OneWeek", kWeek, 0.5},
                                           AgeCase{"TwoWeeks", 2 * kWeek, 0.25},
                                           AgeCase{"ThreeMonths", 13 * kWeek, 1.0 / 8192},
                                           AgeCase{"TwentyYears", 1043 * kWeek, 1e-300}),
                         CaseName());

TEST(LaunchRecords, ADailyProgramPassesOneUsedOnceYesterdayAndMonthsOfRestSinkIt) {
    const TLaunchRecord daily{kNotepad, 30, kNow - kDay / 4};
    const TLaunchRecord onceYesterday{kCalc, 1, kNow - kDay};
    const TLaunchRecord longAgo{kNotepadOther, 30, kNow - 13 * kWeek};
    EXPECT_GT(RecordWeight(daily, kNow), RecordWeight(onceYesterday, kNow));
    EXPECT_GT(RecordWeight(onceYesterday, kNow), RecordWeight(longAgo, kNow));
    EXPECT_GT(RecordWeight(longAgo, kNow), 0.0);
}

TEST(LaunchRecords, EntryWeightsAddTheRecordsThatHoldEachEntry) {
    TLaunchRecords records = NewRecords();
    records.AddRecord({kNotepad, 2, kNow});
    records.AddRecord({kNotepadOther, 1, kNow - kWeek});
    records.AddRecord({kCalc, 3, kNow});
    const std::vector<double> weights = records.EntryWeights(
        TLaunchField::Program, {L"calc.exe", L"write.exe", L"notepad.exe"}, L"", kNow);
    EXPECT_EQ(weights, (std::vector<double>{3.0, 0.0, 2.5}));
    EXPECT_EQ(records.ProgramWeights({L"c:\\windows\\notepad.exe", L"calc.exe"}, kNow),
              (std::vector<double>{0.0, 3.0}));
}

// With the program field naming a program, the entries that it ran with come
// before the rest, which keep their own weights.
TEST(LaunchRecords, TheProgramsOwnParametersWeighMoreThanAnyOther) {
    TLaunchRecords records = NewRecords();
    records.AddRecord({kNotepad, 1, kNow - 10 * kWeek});       // a.txt, long ago
    records.AddRecord({{"write.exe", "b.txt", ""}, 50, kNow}); // b.txt, heavy
    records.AddRecord({{"write.exe", "a.txt", ""}, 1, kNow});  // a.txt elsewhere
    const std::vector<std::wstring> entries{L"b.txt", L"c.txt", L"a.txt"};
    const std::vector<double> own =
        records.EntryWeights(TLaunchField::Parameters, entries, L"notepad.exe", kNow);
    EXPECT_GT(own[2], own[0]);
    EXPECT_EQ(own[0], 50.0);
    EXPECT_EQ(own[1], 0.0);
    // Without a program, a.txt weighs what its two records weigh.
    const std::vector<double> any =
        records.EntryWeights(TLaunchField::Parameters, entries, L"", kNow);
    EXPECT_NEAR(any[2], 1.0 + 1.0 / 1024, 1e-12);
}

TEST(LaunchRecords, AProgramsValuesComeHeaviestFirstWithoutAnEmptyOne) {
    TLaunchRecords records = NewRecords();
    records.AddRecord({{"notepad.exe", "a.txt", "C:\\A"}, 1, kNow - kDay});
    records.AddRecord({{"notepad.exe", "b.txt", "C:\\A"}, 3, kNow - kDay});
    records.AddRecord({{"notepad.exe", "", "C:\\B"}, 9, kNow});
    records.AddRecord({{"Notepad.exe", "c.txt", ""}, 1, kNow - 2 * kDay});
    records.AddRecord({{"calc.exe", "d.txt", ""}, 9, kNow});
    EXPECT_EQ(records.ValuesOf(L"notepad.exe", TLaunchField::Parameters, kNow),
              (std::vector<AnsiString>{"b.txt", "a.txt", "c.txt"}));
    EXPECT_EQ(records.ValuesOf(L"notepad.exe", TLaunchField::WorkingDir, kNow),
              (std::vector<AnsiString>{"C:\\B", "C:\\A"}));
    EXPECT_TRUE(records.ValuesOf(L"write.exe", TLaunchField::Parameters, kNow).empty());
}

} // namespace
