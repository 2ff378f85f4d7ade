// Which batch files of earlier console-mode runs the sweep removes: only the
// program's own, only a week after they were written, and never one that a
// running command line names (a console still waiting at "pause" reads its
// file again when a key is pressed).
#include "app/BatchFileSweep.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::uint64_t kHour = 60ULL * 60 * 10000000;
constexpr std::uint64_t kNow = 13'400'000'000ULL * 10000000; // a day in 2025
constexpr std::uint64_t kWeek = 7 * 24 * kHour;

TBatchFolderEntry Aged(const char* name, std::uint64_t age, bool folder = false) {
    return TBatchFolderEntry{name, kNow - age, folder};
}

std::vector<AnsiString> Sorted(std::vector<AnsiString> names) {
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<AnsiString> NoneRunning() {
    return {};
}

TEST(BatchFileSweep, OnlyTheProgramsOwnFilesOlderThanAWeekGo) {
    const std::vector<TBatchFolderEntry> entries = {
        Aged("bat1A2B.tmp.bat", 8 * 24 * kHour),      // goes
        Aged("BATF.TMP.BAT", kWeek + kHour),          // goes: any case
        Aged("bat3C.tmp.bat", 2 * 24 * kHour),        // a console may still be open
        Aged("bat4D.tmp.bat", kWeek - kHour),         // not quite a week
        Aged("bat5E.tmp.bat", kWeek),                 // exactly a week: stays
        Aged("notes.tmp.bat", 30 * 24 * kHour),       // not a name of ours
        Aged("batxyz.tmp.bat", 30 * 24 * kHour),      // not a hexadecimal number
        Aged("bat12345.tmp.bat", 30 * 24 * kHour),    // more digits than the system gives
        Aged("bat.tmp.bat", 30 * 24 * kHour),         // no digit
        Aged("bat6F.tmp", 30 * 24 * kHour),           // a temporary file, not a batch file
        Aged("bat7A.tmp.bat", 30 * 24 * kHour, true), // a folder
    };
    EXPECT_EQ(Sorted(BatchFilesToSweep(entries, kNow, NoneRunning)),
              (std::vector<AnsiString>{"BATF.TMP.BAT", "bat1A2B.tmp.bat"}));
}

TEST(BatchFileSweep, AFileWrittenInTheFutureStays) {
    // A clock put back, or a file from another machine: not old.
    const std::vector<TBatchFolderEntry> entries = {{"bat1.tmp.bat", kNow + kWeek * 2, false}};
    EXPECT_TRUE(BatchFilesToSweep(entries, kNow, NoneRunning).empty());
}

TEST(BatchFileSweep, AFileThatARunningConsoleNamesStays) {
    const std::vector<TBatchFolderEntry> entries = {
        Aged("bat1A.tmp.bat", 30 * 24 * kHour),
        Aged("bat2B.tmp.bat", 30 * 24 * kHour),
        Aged("bat3C.tmp.bat", 30 * 24 * kHour),
    };
    const auto running = [] {
        return std::vector<AnsiString>{
            "C:\\Windows\\system32\\cmd.exe /c \"\"C:\\Tools\\Temp\\BAT1A.TMP.BAT\" \"",
            "\"C:\\Program Files\\Editor\\edit.exe\" C:\\Tools\\Temp\\bat3C.tmp.bat",
            "C:\\Windows\\explorer.exe"};
    };
    EXPECT_EQ(BatchFilesToSweep(entries, kNow, running),
              (std::vector<AnsiString>{"bat2B.tmp.bat"}));
}

TEST(BatchFileSweep, TheCommandLinesAreReadOnlyWhenSomeFileIsOldEnough) {
    int asked = 0;
    const auto counted = [&asked] {
        ++asked;
        return std::vector<AnsiString>{};
    };
    const std::vector<TBatchFolderEntry> young = {Aged("bat1.tmp.bat", kHour),
                                                  Aged("other.txt", 30 * 24 * kHour)};
    EXPECT_TRUE(BatchFilesToSweep(young, kNow, counted).empty());
    EXPECT_EQ(asked, 0);
    const std::vector<TBatchFolderEntry> old = {Aged("bat1.tmp.bat", 30 * 24 * kHour),
                                                Aged("bat2.tmp.bat", 30 * 24 * kHour)};
    EXPECT_EQ(BatchFilesToSweep(old, kNow, counted).size(), 2u);
    EXPECT_EQ(asked, 1);
}

TEST(BatchFileSweep, NamesFileIgnoresCaseAndNeedsTheWholeName) {
    EXPECT_TRUE(NamesFile("cmd /c \"C:\\T\\Bat1a.Tmp.Bat\"", "bat1A.tmp.bat"));
    EXPECT_FALSE(NamesFile("cmd /c \"C:\\T\\bat1A.tmp.ba\"", "bat1A.tmp.bat"));
    EXPECT_FALSE(NamesFile("anything", ""));
    EXPECT_FALSE(NamesFile("", "bat1.tmp.bat"));
}

} // namespace
