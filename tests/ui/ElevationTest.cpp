// The elevated start: Ctrl+Shift with Enter or with a click on OK asks the
// shell for "runas" instead of "open", in each launch mode, with the same
// fields and histories; without both keys nothing changes. Wine runs "runas"
// on a program like "open", and on a document the command that its class
// registers for "runas": a document class whose two verbs start the probe
// with the verb's name tells them apart.
#include "CaseName.h"
#include "DocumentClass.h"
#include "Input.h"
#include "LaunchChecks.h"
#include "Poll.h"
#include "Processes.h"
#include "RefusedElevation.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ui {
namespace {

// How OK is pressed.
enum class Gesture { Enter, ClickOk };

void pressOk(const TovarunSession& session, Gesture gesture, const std::vector<WORD>& held,
             Control focus) {
    session.mouseClick(focus);
    bringToFront(session.form());
    const POINT ok = centreOf(session.control(Control::Ok));
    // Moving the pointer under Wine moves the X server's pointer too, and
    // the events that come back carry the X server's modifier keys (none
    // down), which Wine takes over: so the pointer goes to OK first, and the
    // keys go down once it has settled there.
    if (gesture == Gesture::ClickOk) {
        moveMouseTo(ok);
        Sleep(300);
    }
    const HeldKeys keys(held);
    if (gesture == Gesture::Enter)
        pressKey(VK_RETURN);
    else
        clickAt(ok);
}

struct VerbCase {
    const char* name;
    Gesture gesture;
    std::vector<WORD> held;
    Control focus; // the field that has the focus before OK
    const char* verb;
};

class DocumentVerb : public testing::TestWithParam<VerbCase> {};

TEST_P(DocumentVerb, ReachesTheShellAndTheLaunchEndsTheRun) {
    const VerbCase& c = GetParam();
    TovarunSession session;
    const DocumentClass type(".tvrverb", {{"open", handlerCommand(session.probePath(), "open")},
                                          {"runas", handlerCommand(session.probePath(), "runas")}});
    const std::string document = session.folder().writeFile("paper.tvrverb", "text\r\n");
    session.setText(Control::Program, document);
    pressOk(session, c.gesture, c.held, c.focus);
    expectLaunchedAndEnded(session);

    const auto record = waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the handler did not run";
    EXPECT_EQ(record.at("argv[1]"), c.verb);
    EXPECT_EQ(record.at("argv[2]"), document);
    expectHistoryOfOneLaunch(session, document, "", "");
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, DocumentVerb,
    testing::Values(
        VerbCase{"CtrlShiftEnterInTheProgramField",
                 Gesture::Enter,
                 {VK_CONTROL, VK_SHIFT},
                 Control::Program,
                 "runas"},
        VerbCase{"CtrlShiftEnterInTheParametersField",
                 Gesture::Enter,
                 {VK_CONTROL, VK_SHIFT},
                 Control::Parameters,
                 "runas"},
        VerbCase{"CtrlShiftEnterInTheWorkingDirField",
                 Gesture::Enter,
                 {VK_SHIFT, VK_CONTROL},
                 Control::WorkingDir,
                 "runas"},
        VerbCase{"CtrlShiftClickOnOk",
                 Gesture::ClickOk,
                 {VK_CONTROL, VK_SHIFT},
                 Control::Program,
                 "runas"},
        VerbCase{"EnterAlone", Gesture::Enter, {}, Control::Program, "open"},
        VerbCase{"ShiftEnterOnly", Gesture::Enter, {VK_SHIFT}, Control::Program, "open"},
        VerbCase{"CtrlClickOnly", Gesture::ClickOk, {VK_CONTROL}, Control::Program, "open"}),
    CaseName());

// A program asked to start elevated gets its parameters and folder as with OK.
TEST(ElevatedProgram, StartsWithItsParametersAndWorkingDirectory) {
    TovarunSession session;
    const std::string workingDir = session.folder().makeFolder("work dir");
    session.setText(Control::Program, session.probePath());
    session.setText(Control::Parameters, "alpha \"beta gamma\"");
    session.setText(Control::WorkingDir, workingDir);
    pressOk(session, Gesture::Enter, {VK_CONTROL, VK_SHIFT}, Control::Parameters);
    expectLaunchedAndEnded(session);

    const auto record = waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the program did not run";
    EXPECT_EQ(record.at("argc"), "3");
    EXPECT_EQ(record.at("argv[1]"), "alpha");
    EXPECT_EQ(record.at("argv[2]"), "beta gamma");
    EXPECT_EQ(record.at("cwd"), workingDir);
}

// In wait mode the process that the elevated start made is waited on.
TEST(ElevatedWait, WaitsOnTheProcessThatTheShellStarted) {
    const std::string eventName = "TovarunElevatedWait-" + std::to_string(GetCurrentProcessId());
    const HANDLE endEvent = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_NE(endEvent, nullptr);
    {
        TovarunSession session("", {"TOVARUN_SLEEPER_EVENT=" + eventName});
        const DocumentClass type(".tvrwait",
                                 {{"open", handlerCommand(session.probePath(), "open")},
                                  {"runas", handlerCommand(session.sleeperPath(), "runas")}});
        const std::string document = session.folder().writeFile("job.tvrwait", "text\r\n");
        session.setText(Control::Program, document);
        session.clickNow(Control::Wait);
        pressOk(session, Gesture::ClickOk, {VK_CONTROL, VK_SHIFT}, Control::Program);

        const auto record = waitForStartRecord(session.sleeperRecordPath(), kStartTimeoutMs);
        ASSERT_FALSE(record.empty()) << "the runas handler did not run";
        EXPECT_EQ(record.at("argv[1]"), "runas");
        const HWND waiting = waitForFormWindow(session.process().id(), "Waiting", kStartTimeoutMs);
        ASSERT_NE(waiting, nullptr) << "no waiting window";
        Sleep(300);
        EXPECT_FALSE(session.process().hasEnded()) << "did not wait";
        EXPECT_FALSE(IsWindowEnabled(session.form()));

        SetEvent(endEvent);
        expectLaunchedAndEnded(session);
        expectHistoryOfOneLaunch(session, document, "", "");
    }
    CloseHandle(endEvent);
}

// The environment that names `userTemp` the program's own temporary folder.
std::vector<std::string> userTempEnvironment(const TestFolder& userTemp) {
    return {"TMP=" + userTemp.path(), "TEMP=" + userTemp.path()};
}

// In console mode the batch file is what starts elevated. Windows starts an
// elevated console in the system folder whatever folder it is given, so the
// batch file changes to the program's folder itself; it is written to the
// user's own temporary folder, not to "Temp" beside the program, which other
// users may be able to write. Wine starts it in the folder it is given, so
// only the batch file's lines show the change of folder here.
TEST(ElevatedConsole, RunsTheBatchFileFromTheUsersTempInTheProgramsFolder) {
    const TestFolder userTemp;
    TovarunSession session("", userTempEnvironment(userTemp));
    const std::string temp = session.folder().makeFolder("Temp");
    const std::string folder = session.folder().makeFolder("R&D 100%");
    const std::string program = session.folder().copyIn(session.probePath(), "R&D 100%\\probe.exe");
    session.setText(Control::Program, program);
    session.setText(Control::Parameters, "x");
    session.clickNow(Control::Console);
    pressOk(session, Gesture::ClickOk, {VK_CONTROL, VK_SHIFT}, Control::Program);
    expectLaunchedAndEnded(session);

    EXPECT_TRUE(filesIn(temp).empty()) << "a batch file beside the program";
    const std::set<std::string> batchFiles = filesIn(userTemp.path(), "*.bat");
    ASSERT_EQ(batchFiles.size(), 1u);
    std::string batch;
    ASSERT_TRUE(readWholeFile(userTemp.file(*batchFiles.begin()), batch));
    std::string doubledFolder = folder, doubledProgram = program;
    for (std::string* text : {&doubledFolder, &doubledProgram})
        for (std::size_t at = text->find('%'); at != std::string::npos;
             at = text->find('%', at + 2))
            text->insert(at, 1, '%');
    EXPECT_EQ(batch, "@echo off\r\ncd /d \"" + doubledFolder + "\\\"\r\n\"" + doubledProgram +
                         "\" x\r\npause");
    const auto record = waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the batch file did not run";
    EXPECT_EQ(record.at("argv[1]"), "x");
    EXPECT_EQ(record.at("cwd"), folder);
}

// An elevated console is made by the system with a fresh environment, so a
// command outside ASCII cannot come through a variable as it does for an
// ordinary console: the batch file reads it in UTF-8 into the variable, and
// puts the console's own code page back before it runs. Wine keeps the
// environment when "elevating", and its cmd reads every line in the OEM code
// page whatever the switch says, so only the batch file itself can be
// checked here, not the command that it runs.
TEST(ElevatedConsole, ReadsACommandOutsideAsciiInUtf8AndRunsItInItsOwnCodePage) {
    const TestFolder userTemp;
    TovarunSession session("", userTempEnvironment(userTemp));
    const std::string folder = session.folder().makeFolder(u8"Ελληνικά-中文");
    const std::string program =
        session.folder().copyIn(session.probePath(), u8"Ελληνικά-中文\\πρόγραμμα.exe");
    const std::string parameter = u8"ώρα=時間";
    session.setText(Control::Program, program);
    session.setText(Control::Parameters, parameter);
    session.clickNow(Control::Console);
    pressOk(session, Gesture::ClickOk, {VK_CONTROL, VK_SHIFT}, Control::Program);
    expectLaunchedAndEnded(session);

    const std::set<std::string> batchFiles = filesIn(userTemp.path(), "*.bat");
    ASSERT_EQ(batchFiles.size(), 1u);
    std::string batch;
    ASSERT_TRUE(readWholeFile(userTemp.file(*batchFiles.begin()), batch));
    EXPECT_EQ(batch, "@echo off\r\n"
                     "for /f \"tokens=*\" %%a in ('chcp') do for %%b in (%%a) do set "
                     "\"TOVARUN_CODEPAGE=%%~nb\"\r\n"
                     "chcp 65001 >nul\r\n"
                     "cd /d \"" +
                         folder + "\\\"\r\nset \"TOVARUN_COMMAND=" + program + " " + parameter +
                         "\"\r\nchcp %TOVARUN_CODEPAGE% >nul\r\n%TOVARUN_COMMAND%\r\npause");
    expectHistoryOfOneLaunch(session, program, parameter, "");
}

enum class Mode { Plain, Wait, Console };

struct RefusalCase {
    const char* name;
    Mode mode;
};

class RefusedElevation : public testing::TestWithParam<RefusalCase> {};

// The user says no to the elevation prompt: nothing is shown, nothing starts,
// and the window stays as it was, open and usable.
TEST_P(RefusedElevation, ShowsNothingAndLeavesTheWindowAsItWas) {
    const RefusalCase& c = GetParam();
    TovarunSession session;
    session.folder().makeFolder("Temp");
    const std::string workingDir = session.folder().makeFolder("work");
    const std::string refusal =
        refuseElevationIn(session.process().handle(), session.process().id());
    ASSERT_TRUE(refusal.empty()) << refusal;
    session.setText(Control::Program, session.probePath());
    session.setText(Control::Parameters, "p");
    session.setText(Control::WorkingDir, workingDir);
    if (c.mode == Mode::Wait)
        session.clickNow(Control::Wait);
    if (c.mode == Mode::Console)
        session.clickNow(Control::Console);
    pressOk(session, Gesture::ClickOk, {VK_CONTROL, VK_SHIFT}, Control::Parameters);

    // Nothing comes: no box, no waiting window, no end.
    EXPECT_FALSE(waitUntil(
        [&] {
            return findTopLevel(session.process().id(), "#32770") ||
                   findFormWindow(session.process().id(), "Waiting") ||
                   session.process().hasEnded();
        },
        1500));
    // Every input sent so far has been handled, and the window still answers.
    EXPECT_TRUE(session.settleInput(c.mode == Mode::Console ? Control::Console : Control::Verify));
    EXPECT_TRUE(IsWindowVisible(session.form()));
    EXPECT_TRUE(IsWindowEnabled(session.form()));
    EXPECT_EQ(session.text(Control::Program), session.probePath());
    EXPECT_EQ(session.text(Control::Parameters), "p");
    EXPECT_EQ(session.text(Control::WorkingDir), workingDir);
    for (Control list : {Control::Program, Control::Parameters, Control::WorkingDir})
        EXPECT_TRUE(session.items(list).empty()) << "history changed: " << toString(list);
    EXPECT_TRUE(descendantProcesses(session.process().id()).empty());
    EXPECT_TRUE(readStartRecord(session.probeRecordPath()).empty());

    // Still usable: Cancel ends the run, and no list was written.
    session.mouseClick(Control::Cancel);
    DWORD exitCode = 0xFFFF;
    ASSERT_TRUE(session.waitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);
    std::string history;
    ASSERT_TRUE(readWholeFile(session.folder().file("tvr.xml"), history));
    EXPECT_EQ(history.find(session.probePath()), std::string::npos) << history;
}

INSTANTIATE_TEST_SUITE_P(Modes, RefusedElevation,
                         testing::Values(RefusalCase{"Plain", Mode::Plain},
                                         RefusalCase{"Wait", Mode::Wait},
                                         RefusalCase{"Console", Mode::Console}),
                         CaseName());

struct OwnerCase {
    const char* name;
    Mode mode;
    bool elevated;
};

class ShellStartOwner : public testing::TestWithParam<OwnerCase> {};

// Every start through the shell names the main window as the owner of the
// shell's windows, so Windows brings the elevation prompt to the front, and
// asks the shell to finish before the call returns, since the program ends
// right after. Wine shows neither, so the program's call is recorded (and
// refused, so that the window stays for the next case).
TEST_P(ShellStartOwner, NamesTheMainWindowAndWaitsForTheShell) {
    const OwnerCase& c = GetParam();
    TovarunSession session;
    session.folder().makeFolder("Temp");
    const ShellStartRecorder recorder(session.process().handle(), session.process().id());
    if (!recorder.error().empty())
        GTEST_SKIP() << recorder.error();
    // Wait mode asks the shell only for what it cannot start itself: a document.
    const std::string target = c.mode == Mode::Wait
                                   ? session.folder().writeFile("paper.tvrnone", "text\r\n")
                                   : session.probePath();
    session.setText(Control::Program, target);
    if (c.mode == Mode::Wait)
        session.clickNow(Control::Wait);
    if (c.mode == Mode::Console)
        session.clickNow(Control::Console);
    const std::vector<WORD> held =
        c.elevated ? std::vector<WORD>{VK_CONTROL, VK_SHIFT} : std::vector<WORD>{};
    pressOk(session, Gesture::ClickOk, held, Control::Program);

    ASSERT_TRUE(waitUntil([&] { return recorder.read().calls > 0; }, kStartTimeoutMs))
        << "the launch did not go through the shell's extended execute";
    const ShellStartRecord record = recorder.read();
    EXPECT_EQ(record.calls, 1u);
    EXPECT_EQ(record.owner, session.form());
    EXPECT_EQ(record.mask & SEE_MASK_NOASYNC, static_cast<DWORD>(SEE_MASK_NOASYNC));
    EXPECT_EQ(record.mask & SEE_MASK_FLAG_NO_UI, static_cast<DWORD>(SEE_MASK_FLAG_NO_UI));

    session.mouseClick(Control::Cancel);
    DWORD exitCode = 0xFFFF;
    ASSERT_TRUE(session.waitForExit(exitCode));
}

INSTANTIATE_TEST_SUITE_P(Starts, ShellStartOwner,
                         testing::Values(OwnerCase{"PlainOpen", Mode::Plain, false},
                                         OwnerCase{"PlainElevated", Mode::Plain, true},
                                         OwnerCase{"WaitOpen", Mode::Wait, false},
                                         OwnerCase{"WaitElevated", Mode::Wait, true},
                                         OwnerCase{"ConsoleOpen", Mode::Console, false},
                                         OwnerCase{"ConsoleElevated", Mode::Console, true}),
                         CaseName());

} // namespace
} // namespace ui
