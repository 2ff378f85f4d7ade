// What the box remembers of its launches, from outside: tvrruns.xml beside
// the program, what a program brings back into the other two fields, the
// lists that follow the program, the order of what is used, the row taken
// for a typed text, copies side by side, and a records file that cannot be
// read.
#include "CaseName.h"
#include "Input.h"
#include "LaunchChecks.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "Processes.h"
#include "SuggestionDriver.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";

// A folder for several runs of the program, one after the other or side by
// side. Its PATH is an empty folder: the programs found by name (Wine's own)
// would stand between the rows that these tests rank.
class RunFolder {
  public:
    RunFolder() : folder_(std::make_shared<TestFolder>()) {
        noPrograms_ = folder_->makeFolder("no-programs");
    }
    TestFolder& folder() { return *folder_; }
    std::unique_ptr<TovarunSession> start() const {
        return std::make_unique<TovarunSession>(folder_, "",
                                                std::vector<std::string>{"PATH=" + noPrograms_});
    }
    std::string records() const {
        std::string text;
        readWholeFile(folder_->file("tvrruns.xml"), text);
        return text;
    }

  private:
    std::shared_ptr<TestFolder> folder_;
    std::string noPrograms_;
};

void launchOnce(const RunFolder& runs, const std::string& program, const std::string& params,
                const std::string& workingDir) {
    const auto session = runs.start();
    launchAndWait(*session, program, params, workingDir);
}

// The start of a combination's element in the records file, up to its time.
std::string launchElement(const std::string& program, const std::string& params,
                          const std::string& workingDir, int count) {
    return "<launch program=\"" + program + "\" params=\"" + params + "\" workingdir=\"" +
           workingDir + "\" count=\"" + std::to_string(count) + "\" last=\"";
}

void cancelAndWait(TovarunSession& session) {
    session.clickLater(Control::Cancel);
    DWORD exitCode = 1;
    ASSERT_TRUE(session.waitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);
}

bool waitForText(const TovarunSession& session, Control field, const std::string& text) {
    return waitUntil([&] { return session.text(field) == text; });
}

// The highlighted row of the shown list; -1 when none is.
LRESULT highlightedRow(TovarunSession& session) {
    return SendMessageA(shownList(session), LB_GETCURSEL, 0, 0);
}

struct BringBackCase {
    const char* name;
    std::string paramsBefore; // what the parameters field holds when the row is taken
    std::string paramsAfter;
};

class BringBack : public ::testing::TestWithParam<BringBackCase> {};

// Two launches of one program with other parameters and folders; in the next
// run, its history row fills the fields from the later one, where empty.
TEST_P(BringBack, TakingAProgramsRowFillsItsLastParametersAndFolder) {
    const BringBackCase& c = GetParam();
    RunFolder runs;
    const std::string first = runs.folder().makeFolder("first");
    const std::string second = runs.folder().makeFolder("second");
    const std::string probe = runs.folder().file("probe.exe");
    launchOnce(runs, probe, "-first", first);
    launchOnce(runs, probe, "-second", second);
    EXPECT_NE(runs.records().find(launchElement(probe, "-second", second, 1)), std::string::npos)
        << runs.records();

    const auto session = runs.start();
    session->setText(Control::Parameters, c.paramsBefore);
    typeInto(*session, Control::Program, "probe.e");
    ASSERT_EQ(waitForRows(*session, {probe}), Rows{probe});
    clickRow(*session, 0);
    EXPECT_TRUE(waitForText(*session, Control::Program, probe));
    EXPECT_TRUE(waitForText(*session, Control::WorkingDir, second));
    EXPECT_EQ(session->text(Control::Parameters), c.paramsAfter);
}

INSTANTIATE_TEST_SUITE_P(Records, BringBack,
                         ::testing::Values(BringBackCase{"EmptyFields", "", "-second"},
                                           BringBackCase{"AFieldWithTextKeepsIt", "mine", "mine"}),
                         CaseName());

// Tab into the empty parameters field: its list opens with the program's
// parameters alone, the latest first and none highlighted; the working
// directory's likewise; Enter still presses OK.
TEST(Records, TheEmptyFieldsListWhatTheNamedProgramRanWith) {
    RunFolder runs;
    const std::string first = runs.folder().makeFolder("first");
    const std::string second = runs.folder().makeFolder("second");
    const std::string probe = runs.folder().file("probe.exe");
    const std::string other = runs.folder().copyIn(PROBE_EXE_PATH, "other.exe");
    launchOnce(runs, probe, "-first", first);
    launchOnce(runs, probe, "-second", second);
    launchOnce(runs, other, "-other", runs.folder().path());

    const auto session = runs.start();
    typeInto(*session, Control::Program, "", probe);
    pressKey(VK_TAB);
    EXPECT_EQ(waitForRows(*session, {"-second", "-first"}), (Rows{"-second", "-first"}));
    EXPECT_EQ(highlightedRow(*session), LB_ERR);
    pressKey(VK_TAB);
    EXPECT_EQ(waitForRows(*session, {second, first}), (Rows{second, first}));
    EXPECT_EQ(highlightedRow(*session), LB_ERR);
    // Typing narrows the list to what holds the text.
    typeText("sec");
    EXPECT_EQ(waitForRows(*session, {second}), Rows{second});
    session->setText(Control::WorkingDir, "");
    pressKey(VK_RETURN);
    expectLaunchedAndEnded(*session);
    const auto record = waitForStartRecord(session->probeRecordPath(), kStartTimeoutMs);
    EXPECT_EQ(record.count("argv[1]"), 0u) << "parameters were given: " << record.at("argv[1]");
}

// Another program named: the fields' lists do not open by themselves; back
// to the program with records, they do.
TEST(Records, OnlyAProgramWithRecordsOpensTheLists) {
    RunFolder runs;
    const std::string probe = runs.folder().file("probe.exe");
    launchOnce(runs, probe, "-first", "");
    const auto session = runs.start();
    typeInto(*session, Control::Program, "", "write.exe");
    pressKey(VK_TAB);
    ASSERT_TRUE(waitUntil(
        [&] { return session->focusedControl() == session->control(Control::Parameters); }));
    EXPECT_FALSE(waitUntil([&] { return shownList(*session) != nullptr; }, 1000));
    session->setText(Control::Program, probe);
    {
        HeldKeys shift({VK_SHIFT});
        pressKey(VK_TAB);
    }
    pressKey(VK_TAB);
    EXPECT_EQ(waitForRows(*session, {"-first"}), Rows{"-first"});
}

// Launched three times, a program passes one launched once after it.
TEST(Records, WhatIsUsedOftenPassesWhatWasUsedOnceLater) {
    RunFolder runs;
    runs.folder().copyIn(PROBE_EXE_PATH, "tool-often.exe");
    runs.folder().copyIn(PROBE_EXE_PATH, "tool-once.exe");
    for (int i = 0; i < 3; ++i)
        launchOnce(runs, "tool-often.exe", "", "");
    launchOnce(runs, "tool-once.exe", "", "");

    const auto session = runs.start();
    EXPECT_EQ(session->items(Control::Program), (Rows{"tool-once.exe", "tool-often.exe"}))
        << "the drop-down list keeps the newest first";
    typeInto(*session, Control::Program, "tool");
    EXPECT_EQ(waitForRows(*session, {"tool-often.exe", "tool-once.exe"}),
              (Rows{"tool-often.exe", "tool-once.exe"}));
}

// "q", the fourth row, then another program typed over it before OK: the
// fourth row is the first one the next time "q" is typed.
TEST(Records, TheRowTakenForATextComesFirstForItNextTime) {
    RunFolder runs;
    runs.folder().writeFile(
        "tvr.xml", historyFile(Control::Program, {"qa.exe", "qb.exe", "qc.exe", "qd.exe"}));
    runs.folder().copyIn(PROBE_EXE_PATH, "qa.exe");
    {
        const auto session = runs.start();
        typeInto(*session, Control::Program, "q");
        ASSERT_EQ(waitForRows(*session, {"qa.exe", "qb.exe", "qc.exe", "qd.exe"}).size(), 4u);
        clickRow(*session, 3);
        ASSERT_TRUE(waitForText(*session, Control::Program, "qd.exe"));
        launchAndWait(*session, "qa.exe", "", "");
    }
    const auto session = runs.start();
    typeInto(*session, Control::Program, "q");
    // Then what was launched, then the rest in the history's order.
    EXPECT_EQ(waitForRows(*session, {"qd.exe", "qa.exe", "qb.exe", "qc.exe"}),
              (Rows{"qd.exe", "qa.exe", "qb.exe", "qc.exe"}));
    // Only for exactly that text.
    typeText("c");
    EXPECT_EQ(waitForRows(*session, {"qc.exe"}), Rows{"qc.exe"});
}

// Two copies side by side on one folder: both launches count, over what the
// file held when they started.
TEST(Records, TwoCopiesLaunchingSideBySideBothKeepTheirRecords) {
    RunFolder runs;
    const std::string probe = runs.folder().file("probe.exe");
    runs.folder().writeFile("tvrruns.xml", kDeclaration + "<tvrruns version=\"1\">" +
                                               launchElement(probe, "-1", "", 5) +
                                               "2026-12-01T10:00:00Z\"></launch>\n</tvrruns>\n");
    const auto first = runs.start();
    const auto second = runs.start();
    SetWindowPos(second->form(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    first->setText(Control::Program, probe);
    first->setText(Control::Parameters, "-1");
    second->setText(Control::Program, probe);
    second->setText(Control::Parameters, "-2");
    // Both press OK before either has ended.
    first->mouseClick(Control::Ok);
    second->mouseClick(Control::Ok);
    expectLaunchedAndEnded(*first);
    expectLaunchedAndEnded(*second);
    const std::string records = runs.records();
    EXPECT_NE(records.find(launchElement(probe, "-1", "", 6)), std::string::npos) << records;
    EXPECT_NE(records.find(launchElement(probe, "-2", "", 1)), std::string::npos) << records;
}

// Clear History forgets the launches too; Shift+Delete of an entry forgets
// every launch that holds it in that field.
TEST(Records, ClearHistoryAndShiftDeleteForgetTheLaunches) {
    RunFolder runs;
    const std::string probe = runs.folder().file("probe.exe");
    launchOnce(runs, probe, "xkeep", "");
    launchOnce(runs, probe, "xdrop", "");
    {
        const auto session = runs.start();
        typeInto(*session, Control::Parameters, "xd");
        ASSERT_EQ(waitForRows(*session, {"xdrop"}), Rows{"xdrop"});
        pressKey(VK_DOWN);
        {
            HeldKeys shift({VK_SHIFT});
            pressKey(VK_DELETE);
        }
        ASSERT_TRUE(waitForClosed(*session));
        cancelAndWait(*session);
    }
    EXPECT_EQ(runs.records().find("xdrop"), std::string::npos) << runs.records();
    EXPECT_NE(runs.records().find(launchElement(probe, "xkeep", "", 1)), std::string::npos);

    const auto session = runs.start();
    bringToFront(session->form());
    session->clickLater(Control::Menu);
    ASSERT_NE(waitForTopLevel(session->process().id(), "#32768", kStartTimeoutMs), nullptr);
    pressKey(VK_DOWN);
    pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    HWND box = waitForMessageBox(session->process().id(), kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << "no question box";
    bringToFront(box);
    clickAt(centreOf(GetDlgItem(box, IDYES)));
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    cancelAndWait(*session);
    EXPECT_EQ(runs.records(), kDeclaration + "<tvrruns version=\"1\"></tvrruns>\n");
}

// A records file that cannot be written costs only this run's records:
// no box, and tvr.xml is saved as ever.
TEST(Records, AReadOnlyRecordsFileIsLeftAsItWasAndTheHistorySaved) {
    RunFolder runs;
    const std::string probe = runs.folder().file("probe.exe");
    const std::string before = kDeclaration + "<tvrruns version=\"1\">" +
                               launchElement(probe, "-old", "", 2) +
                               "2026-12-01T10:00:00Z\"></launch>\n</tvrruns>\n";
    const std::string file = runs.folder().writeFile("tvrruns.xml", before);
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    {
        const auto session = runs.start();
        launchAndWait(*session, probe, "-new", "");
    }
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(runs.records(), before);
    std::string history;
    ASSERT_TRUE(readWholeFile(runs.folder().file("tvr.xml"), history));
    EXPECT_NE(history.find("<params>-new\r\n</params>"), std::string::npos) << history;
}

struct DamagedCase {
    const char* name;
    std::string text;
};

class DamagedRecords : public ::testing::TestWithParam<DamagedCase> {};

// A records file that cannot be read is kept aside in place of an older one;
// the box starts with no records and no box, and its next launch writes a
// new file.
TEST_P(DamagedRecords, AreKeptAsideAndTheBoxStartsWithout) {
    RunFolder runs;
    runs.folder().writeFile("tvrruns.xml", GetParam().text);
    runs.folder().writeFile("tvrruns.xml.damaged", "an older one");
    const auto session = runs.start();
    std::string aside = "an older one";
    EXPECT_TRUE(waitUntil([&] {
        return readWholeFile(runs.folder().file("tvrruns.xml.damaged"), aside) &&
               aside == GetParam().text;
    })) << aside;
    EXPECT_EQ(GetFileAttributesA(runs.folder().file("tvrruns.xml").c_str()),
              INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(waitForMessageBox(session->process().id(), 200), nullptr);
    const std::string probe = runs.folder().file("probe.exe");
    launchAndWait(*session, probe, "-x", "");
    // One launch, at some time: "2027-01-02T07:28:56Z".
    const std::string start =
        kDeclaration + "<tvrruns version=\"1\">" + launchElement(probe, "-x", "", 1);
    const std::string end = "\"></launch>\n</tvrruns>\n";
    const std::string records = runs.records();
    ASSERT_EQ(records.size(), start.size() + 20 + end.size()) << records;
    EXPECT_EQ(records.substr(0, start.size()), start);
    EXPECT_EQ(records.substr(start.size() + 20), end);
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecords,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"NotXml", "\x01\x02 no records"},
                      DamagedCase{"CutShort", kDeclaration + "<tvrruns version=\"1\"><launch pro"},
                      DamagedCase{"LaterVersion",
                                  kDeclaration + "<tvrruns version=\"2\"></tvrruns>\n"}),
    CaseName());

} // namespace
} // namespace ui
