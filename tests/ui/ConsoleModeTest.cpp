// Console mode: the batch file's exact bytes, the command really run in the
// folder of the program it names, the error box when no batch file can be
// made, and names that older batch files hold.
#include "CaseName.h"
#include "LaunchChecks.h"
#include "Poll.h"
#include "Processes.h"
#include "TovarunSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace ui {
namespace {

// Fills the two fields that console mode uses and switches console mode on.
void fillInConsoleMode(TovarunSession& session, const std::string& program,
                       const std::string& params) {
    session.setText(Control::Program, program);
    session.setText(Control::Parameters, params);
    session.clickNow(Control::Console);
    ASSERT_TRUE(session.isChecked(Control::Console));
}

std::string batchTextFor(const std::string& command) {
    return "@echo off\r\n" + command + "\r\npause";
}

// A batch file reads "%%" as one "%".
std::string doubledPercents(const std::string& text) {
    std::string doubled;
    for (char c : text)
        doubled += c == '%' ? "%%" : std::string(1, c);
    return doubled;
}

// The arguments after the program's own name, as the probe recorded them.
std::vector<std::string> argumentsOf(const std::map<std::string, std::string>& record) {
    std::vector<std::string> arguments;
    const int argc = std::stoi(record.at("argc"));
    for (int i = 1; i < argc; ++i)
        arguments.push_back(record.at("argv[" + std::to_string(i) + "]"));
    return arguments;
}

struct ConsoleCase {
    const char* name;
    const char* programFolder; // sub-folder of the session holding the probe; "" = none
    bool quoted; // whether the batch line puts the name in double quotes (its "%" doubled)
    const char* params;
    bool checkArguments; // false where the interpreter's own rules decide them
    std::vector<std::string> arguments;
};

class ConsoleLaunch : public testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleLaunch, WritesTheCommandIntoABatchFileAndRunsItInTheProgramsFolder) {
    const ConsoleCase& c = GetParam();
    TovarunSession session;
    const std::string temp = session.folder().makeFolder("Temp");
    // A program named with its folder runs there; a bare name runs in the
    // program's own current folder, where the command interpreter finds it.
    std::string program = "probe.exe";
    std::string expectedCwd = session.folder().path();
    if (*c.programFolder) {
        expectedCwd = session.folder().makeFolder(c.programFolder);
        program = session.folder().copyIn(session.probePath(),
                                          std::string(c.programFolder) + "\\probe.exe");
    }
    fillInConsoleMode(session, program, c.params);
    session.mouseClick(Control::Ok);
    expectLaunchedAndEnded(session);

    const std::set<std::string> batchFiles = filesIn(temp);
    ASSERT_EQ(batchFiles.size(), 1u) << "expected one batch file and nothing else in Temp";
    const std::string batchName = *batchFiles.begin();
    EXPECT_EQ(batchName.substr(0, 3), "bat");
    EXPECT_EQ(batchName.substr(batchName.size() - 8), ".tmp.bat");
    std::string bytes;
    ASSERT_TRUE(readWholeFile(temp + "\\" + batchName, bytes));
    const std::string name = doubledPercents(program);
    const std::string command = (c.quoted ? "\"" + name + "\"" : name) + " " + c.params;
    EXPECT_EQ(bytes, batchTextFor(command));
    EXPECT_EQ(bytes.size(), command.size() + 18);

    const auto record = waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the command did not run";
    EXPECT_EQ(record.at("cwd"), expectedCwd);
    if (c.checkArguments) {
        EXPECT_EQ(argumentsOf(record), c.arguments);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleLaunch,
    testing::Values(
        ConsoleCase{"FolderAndParameters",
                    "bin",
                    false,
                    "alpha \"beta gamma\"",
                    true,
                    {"alpha", "beta gamma"}},
        ConsoleCase{"EmptyParametersEndWithABlank", "bin", false, "", true, {}},
        // The interpreter treats a "%" as in any batch file; the file holds it single.
        ConsoleCase{"PercentKeptAsTyped", "bin", false, "50% off", false, {}},
        ConsoleCase{"BareNameRunsInTheCurrentFolder", "", false, "x", true, {"x"}},
        // Typed, dropped or completed without quotes: cmd would look for
        // "...\Program" and start nothing.
        ConsoleCase{
            "BlankInTheFolderUnquoted", "Program Files\\App", true, "x y", true, {"x", "y"}},
        // Unquoted, cmd would run "...\R" and then "D\probe.exe".
        ConsoleCase{"AmpersandInTheFolder", "R&D", true, "x", true, {"x"}},
        // A batch file expands "%" even inside quotes: "%\probe.exe x" would
        // go as the start of a variable.
        ConsoleCase{"PercentInTheFolder", "100%", false, "x", true, {"x"}},
        ConsoleCase{"BothInTheFolder", "R&D 100% (new)", true, "x", true, {"x"}}),
    CaseName());

TEST(ConsoleLaunchFailure, NoTempFolderShowsTheErrorBoxAndStartsNothing) {
    for (bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "OK by Enter" : "OK by the mouse");
        TovarunSession session;
        fillInConsoleMode(session, session.probePath(), "p");
        if (byEnter) {
            session.mouseClick(Control::Program);
            session.pressKey(VK_RETURN);
        } else {
            session.mouseClick(Control::Ok);
        }
        expectLaunchErrorBox(session);

        EXPECT_EQ(session.text(Control::Program), session.probePath());
        EXPECT_EQ(session.text(Control::Parameters), "p");
        EXPECT_TRUE(session.isChecked(Control::Console));
        for (Control list : {Control::Program, Control::Parameters, Control::WorkingDir})
            EXPECT_TRUE(session.items(list).empty()) << "history changed: " << toString(list);
        // The program never makes the folder, and nothing was started.
        EXPECT_EQ(GetFileAttributesA(session.folder().file("Temp").c_str()),
                  INVALID_FILE_ATTRIBUTES);
        EXPECT_TRUE(descendantProcesses(session.process().id()).empty());
        EXPECT_TRUE(readStartRecord(session.probeRecordPath()).empty());

        session.clickLater(Control::Cancel);
        DWORD exitCode = 0xFFFF;
        ASSERT_TRUE(session.waitForExit(exitCode));
        EXPECT_EQ(exitCode, 0u);
    }
}

// A console launch changes the current folder to the program's before the
// shell runs the batch file. When the shell cannot run it (here no command
// interpreter where COMSPEC points), the folder is put back: a later launch
// without a working directory runs where the program was started.
TEST(ConsoleLaunchFailure, PutsTheCurrentFolderBack) {
    TovarunSession session("", {"COMSPEC=C:\\no such folder\\cmd.exe"});
    session.folder().makeFolder("Temp");
    session.folder().makeFolder("bin");
    const std::string program = session.folder().copyIn(session.probePath(), "bin\\probe.exe");
    fillInConsoleMode(session, program, "p");
    session.mouseClick(Control::Ok);
    expectLaunchErrorBox(session);
    EXPECT_TRUE(readStartRecord(session.probeRecordPath()).empty());

    session.clickNow(Control::Console);
    ASSERT_FALSE(session.isChecked(Control::Console));
    session.setText(Control::Program, session.probePath());
    session.mouseClick(Control::Ok);
    expectLaunchedAndEnded(session);
    const auto record = waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the program did not run";
    EXPECT_EQ(record.at("cwd"), session.folder().path());
}

// A file in Temp, written `ageHours` ago.
void writeAgedFile(const std::string& path, int ageHours) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, "@echo off\r\n", 11, &written, nullptr);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time{};
    time.LowPart = now.dwLowDateTime;
    time.HighPart = now.dwHighDateTime;
    time.QuadPart -= static_cast<ULONGLONG>(ageHours) * 60 * 60 * 10000000;
    const FILETIME stamp{time.LowPart, time.HighPart};
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &stamp));
    CloseHandle(file);
}

// Writing a new batch file removes the program's own batch files that are
// more than a week old; newer ones (a console may stay open for days), other
// files and a file in use stay.
TEST(ConsoleBatchFiles, ThoseOlderThanAWeekGoWhenANewOneIsWritten) {
    TovarunSession session;
    const std::string temp = session.folder().makeFolder("Temp");
    struct AgedFile {
        const char* name;
        int ageHours;
        bool goes;
    };
    constexpr int kWeekHours = 7 * 24;
    const AgedFile files[] = {
        {"bat1A2B.tmp.bat", 2 * kWeekHours, true},   {"BATF.TMP.BAT", kWeekHours + 1, true},
        {"bat3C.tmp.bat", kWeekHours - 1, false},    {"bat6A.tmp.bat", 48, false},
        {"notes.tmp.bat", 2 * kWeekHours, false},    {"batxyz.tmp.bat", 2 * kWeekHours, false},
        {"bat12345.tmp.bat", 2 * kWeekHours, false}, {"bat4D.tmp", 2 * kWeekHours, false},
    };
    for (const AgedFile& file : files)
        ASSERT_NO_FATAL_FAILURE(writeAgedFile(temp + "\\" + file.name, file.ageHours));
    // An old batch file of ours that a console still holds open.
    const std::string inUse = temp + "\\bat5E.tmp.bat";
    ASSERT_NO_FATAL_FAILURE(writeAgedFile(inUse, 2 * kWeekHours));
    const HANDLE held = CreateFileA(inUse.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    fillInConsoleMode(session, session.probePath(), "clean");
    session.mouseClick(Control::Ok);
    expectLaunchedAndEnded(session);
    CloseHandle(held);

    const std::set<std::string> left = filesIn(temp);
    for (const AgedFile& file : files)
        EXPECT_EQ(left.count(file.name), file.goes ? 0u : 1u) << file.name;
    EXPECT_EQ(left.count("bat5E.tmp.bat"), 1u) << "a file in use was deleted";
    // And the new batch file is there, next to what stayed.
    EXPECT_EQ(filesIn(temp, "*.bat").size(), 7u);
    ASSERT_FALSE(waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs).empty());
}

// The system names a temporary file after the tick count (its low 16 bits, in
// hexadecimal, 0 skipped) and, while that name is taken, after the next number
// up. This fixture prepares a band of numbers a little ahead of now so that
// whenever the program asks within the band, the name it is offered is either
// taken by a temporary file or clashes with an older batch file: every number
// holds a temporary file except a few spread over the band, whose ".bat" name
// an older batch file holds instead. The first free name is the one just past
// the band, and on the way there the program meets at most kClashes clashes.
class OlderBatchFiles {
  public:
    static constexpr unsigned kBand = 1200;
    static constexpr unsigned kClashes = 10;
    static constexpr unsigned kSpacing = kBand / kClashes;

    OlderBatchFiles(const std::string& temp, DWORD bandStartTick) : temp_(temp) {
        unsigned number = numberAt(bandStartTick);
        for (unsigned offset = 0; offset < kBand; ++offset, number = next(number)) {
            if (offset % kSpacing == kSpacing - 1) {
                const std::string name = nameOf(number) + ".bat";
                write(name, "old batch " + name);
                olderBatchFiles_.push_back(name);
            } else {
                write(nameOf(number), "");
                takenNames_.insert(lower(nameOf(number)));
            }
        }
        firstFree_ = nameOf(number);
    }

    // The name the program must end up with: the first one past the band.
    std::string firstFreeName() const { return firstFree_; }
    const std::vector<std::string>& olderBatchFiles() const { return olderBatchFiles_; }
    const std::set<std::string>& takenNames() const { return takenNames_; }

    static std::string lower(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }

  private:
    static unsigned numberAt(DWORD tick) { return (tick & 0xFFFF) ? (tick & 0xFFFF) : 1; }
    static unsigned next(unsigned number) { return number == 0xFFFF ? 1 : number + 1; }
    static std::string nameOf(unsigned number) {
        char name[16];
        wsprintfA(name, "bat%x.tmp", number);
        return name;
    }
    void write(const std::string& name, const std::string& text) const {
        HANDLE file = CreateFileA((temp_ + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }

    std::string temp_;
    std::vector<std::string> olderBatchFiles_;
    std::set<std::string> takenNames_;
    std::string firstFree_;
};

TEST(ConsoleLaunchNames, OlderBatchFilesHoldingTheOfferedNamesDoNotStopTheLaunch) {
    TovarunSession session;
    const std::string temp = session.folder().makeFolder("Temp");
    const std::string program = session.probePath();
    fillInConsoleMode(session, program, "clash");

    // Far enough ahead for the files to be in place before the band begins.
    constexpr DWORD kLeadMs = 4000;
    const DWORD bandStart = GetTickCount() + kLeadMs;
    const OlderBatchFiles fixture(temp, bandStart);
    const DWORD ready = GetTickCount();
    ASSERT_LT(static_cast<int>(ready - bandStart), 0)
        << "the fixture took longer than " << kLeadMs << " ms to lay";
    ASSERT_TRUE(waitUntil([&] { return static_cast<int>(GetTickCount() - bandStart) >= 0; },
                          kLeadMs + 1000));
    session.clickLater(Control::Ok);
    expectLaunchedAndEnded(session);

    // The launch went past every clash to the first free name.
    std::set<std::string> newBatchFiles;
    for (const std::string& name : filesIn(temp, "*.bat"))
        newBatchFiles.insert(OlderBatchFiles::lower(name));
    for (const std::string& old : fixture.olderBatchFiles())
        newBatchFiles.erase(OlderBatchFiles::lower(old));
    ASSERT_EQ(newBatchFiles,
              std::set<std::string>{OlderBatchFiles::lower(fixture.firstFreeName() + ".bat")})
        << "the program asked for a name after the prepared band (too slow?) or stopped early";
    std::string bytes;
    ASSERT_TRUE(readWholeFile(temp + "\\" + fixture.firstFreeName() + ".bat", bytes));
    EXPECT_EQ(bytes, batchTextFor(program + " clash"));

    // The older batch files are untouched, and no temporary file of the
    // launch is left: only the fixture's own.
    for (const std::string& old : fixture.olderBatchFiles()) {
        ASSERT_TRUE(readWholeFile(temp + "\\" + old, bytes)) << old;
        EXPECT_EQ(bytes, "old batch " + old);
    }
    std::set<std::string> temporaryFiles;
    for (const std::string& name : filesIn(temp, "*.tmp"))
        temporaryFiles.insert(OlderBatchFiles::lower(name));
    EXPECT_EQ(temporaryFiles, fixture.takenNames());

    const auto record = waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the command did not run";
    EXPECT_EQ(argumentsOf(record), std::vector<std::string>{"clash"});
    expectHistoryOfOneLaunch(session, program, "clash", "");
}

} // namespace
} // namespace ui
