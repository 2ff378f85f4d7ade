// A plain launch, checked through what the started probe recorded, and the
// error box when the shell cannot open the name.
#include "CaseName.h"
#include "LaunchChecks.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "Processes.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <map>

namespace ui {
namespace {

struct LaunchCase {
    const char* name;
    bool relativeName; // "probe.exe", found in the program's current folder
    bool verify;
    bool withWorkingDir;
};

class PlainLaunch : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(PlainLaunch, StartsTheProgramWithItsParametersAndFolderThenEnds) {
    const LaunchCase& c = GetParam();
    TovarunSession session;
    const std::string workingDir =
        c.withWorkingDir ? session.folder().makeFolder("work dir") : std::string();
    session.setText(Control::Program, c.relativeName ? "probe.exe" : session.probePath());
    session.setText(Control::Parameters, "alpha \"beta gamma\"");
    session.setText(Control::WorkingDir, workingDir);
    if (c.verify)
        session.clickNow(Control::Verify);

    session.mouseClick(Control::Ok);
    DWORD exitCode = 0xFFFF;
    HWND box = nullptr;
    bool ended = waitUntil(
        [&] {
            box = findTopLevel(session.process().id(), "#32770");
            return session.process().hasEnded() || box;
        },
        kStartTimeoutMs);
    ASSERT_TRUE(ended) << "the window neither closed nor answered";
    ASSERT_EQ(box, nullptr) << "message box: " << readMessageBox(box).text;
    ASSERT_TRUE(session.waitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);

    std::map<std::string, std::string> record;
    ASSERT_TRUE(waitUntil([&] {
        record = readStartRecord(session.probeRecordPath());
        return record.count("cwd") != 0;
    })) << "the probe did not run";
    EXPECT_EQ(record["argc"], "3");
    EXPECT_EQ(record["argv[1]"], "alpha");
    EXPECT_EQ(record["argv[2]"], "beta gamma");
    // An empty working directory means the launching program's own.
    EXPECT_EQ(record["cwd"], c.withWorkingDir ? workingDir : session.folder().path());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainLaunch,
                         ::testing::Values(LaunchCase{"FullPathVerifyOff", false, false, true},
                                           LaunchCase{"FullPathVerifyOn", false, true, true},
                                           LaunchCase{"RelativeNameVerifyOn", true, true, true},
                                           LaunchCase{"NoWorkingDir", false, false, false}),
                         CaseName());

std::string environmentVariable(const char* name) {
    char value[MAX_PATH * 4];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// Removes a file that a test put outside its own folder.
struct FileRemover {
    std::string path;
    ~FileRemover() { DeleteFileA(path.c_str()); }
};

// %NAME% of a defined variable in the program and working-directory fields is
// expanded before the check and the start, as the system's run box does; the
// histories keep what was typed. With verify on, the check sees the expanded
// names.
TEST(EnvironmentVariables, DefinedOnesAreExpandedBeforeTheCheckAndTheStart) {
    const std::string temp = environmentVariable("TEMP");
    ASSERT_FALSE(temp.empty());
    TovarunSession session;
    const std::string name = "tovarun-probe-" + std::to_string(GetCurrentProcessId()) + ".exe";
    ASSERT_TRUE(CopyFileA(session.probePath().c_str(), (temp + "\\" + name).c_str(), FALSE));
    const FileRemover remover{temp + "\\" + name};
    const std::string program = "%TEMP%\\" + name;
    session.setText(Control::Program, program);
    session.setText(Control::WorkingDir, "%TEMP%");
    session.clickNow(Control::Verify);
    session.mouseClick(Control::Ok);
    expectLaunchedAndEnded(session);

    const auto record = waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the program did not run";
    EXPECT_EQ(lstrcmpiA(record.at("cwd").c_str(), temp.c_str()), 0) << record.at("cwd");
    expectHistoryOfOneLaunch(session, program, "", "%TEMP%");
}

// An undefined %NOPE% is no variable: it stays as typed, here as the name of
// a real folder.
TEST(EnvironmentVariables, AnUndefinedOneStaysAsTyped) {
    ASSERT_TRUE(environmentVariable("NOPE").empty());
    TovarunSession session;
    const std::string folder = session.folder().makeFolder("%NOPE%");
    const std::string program = session.folder().copyIn(session.probePath(), "%NOPE%\\probe.exe");
    session.setText(Control::Program, program);
    session.setText(Control::WorkingDir, folder);
    session.clickNow(Control::Verify);
    session.mouseClick(Control::Ok);
    expectLaunchedAndEnded(session);

    const auto record = waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the program did not run";
    EXPECT_EQ(record.at("cwd"), folder);
    expectHistoryOfOneLaunch(session, program, "", folder);
}

TEST(FailedLaunch, ShowsTheErrorBoxAndKeepsTheWindowAsItWas) {
    TovarunSession session;
    const std::string missing = session.folder().file("no such program.exe");
    session.setText(Control::Program, missing);
    session.setText(Control::Parameters, "p");

    session.mouseClick(Control::Ok);
    expectLaunchErrorBox(session);
    EXPECT_EQ(session.text(Control::Program), missing);
    EXPECT_EQ(session.text(Control::Parameters), "p");

    // The window still works: Cancel ends the run normally.
    session.clickLater(Control::Cancel);
    DWORD exitCode = 0xFFFF;
    ASSERT_TRUE(session.waitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);
}

} // namespace
} // namespace ui
