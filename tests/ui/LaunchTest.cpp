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
