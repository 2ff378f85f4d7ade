// Wait mode: the started program's command line and folder, the waiting window
// and the disabled main window, every way out of the wait, and the starts that
// fail.
#include "CaseName.h"
#include "Input.h"
#include "LaunchChecks.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "Processes.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace ui {
namespace {

// The sleeper's exit code when it ends because its event was set.
constexpr DWORD kSleeperEndedByEvent = 7;

// The event that tells the sleepers of one test to end; its name reaches them
// through the program's environment.
class SleeperEvent {
  public:
    SleeperEvent() {
        static std::atomic<unsigned> counter{0};
        name_ = "TovarunTestSleeperEnd-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(counter++);
        handle_ = CreateEventA(nullptr, TRUE, FALSE, name_.c_str());
    }
    ~SleeperEvent() { CloseHandle(handle_); }
    SleeperEvent(const SleeperEvent&) = delete;
    SleeperEvent& operator=(const SleeperEvent&) = delete;

    std::string environmentEntry() const { return "TOVARUN_SLEEPER_EVENT=" + name_; }
    void set() const { SetEvent(handle_); }

  private:
    std::string name_;
    HANDLE handle_;
};

// A session with a sleeper started in wait mode, its waiting window shown.
struct WaitingSession {
    SleeperEvent event;
    TovarunSession session{"", {event.environmentEntry()}};
    HWND waitingWindow = nullptr;
    std::unique_ptr<WatchedProcess> sleeper;

    // Starts the sleeper with OK; false (with a failure) when the wait did not begin.
    void start() {
        session.setText(Control::Program, session.sleeperPath());
        session.setText(Control::Parameters, "zz");
        session.clickNow(Control::Wait);
        session.mouseClick(Control::Ok);
        const auto record = waitForStartRecord(session.sleeperRecordPath(), kStartTimeoutMs);
        ASSERT_FALSE(record.empty()) << "the sleeper did not start";
        sleeper = std::make_unique<WatchedProcess>(std::stoul(record.at("pid")));
        ASSERT_TRUE(sleeper->opened());
        waitingWindow = waitForFormWindow(session.process().id(), "Waiting", kStartTimeoutMs);
        ASSERT_NE(waitingWindow, nullptr) << "no waiting window";
    }

    HWND button(const char* caption) const { return findChild(waitingWindow, "Button", caption); }

    // However the wait ended, the launch counts: the texts went to the history.
    void expectTextsInTheHistory() const {
        expectHistoryOfOneLaunch(session, session.sleeperPath(), "zz", "");
    }
};

void expectEndsWithExitCodeZero(const TovarunSession& session) {
    DWORD exitCode = 0xFFFF;
    ASSERT_TRUE(session.waitForExit(exitCode)) << "the program did not end";
    EXPECT_EQ(exitCode, 0u);
}

struct CommandCase {
    const char* name;
    const char* programFolder; // where the probe is copied; "" = the session's folder
    const char* params;
    bool withWorkingDir;
};

class WaitLaunch : public testing::TestWithParam<CommandCase> {};

// The probe ends at once: the wait is over as soon as it began.
TEST_P(WaitLaunch, StartsTheCommandLineAsTypedInTheFolderGivenThenEnds) {
    const CommandCase& c = GetParam();
    TovarunSession session;
    std::string program = session.probePath();
    if (*c.programFolder) {
        session.folder().makeFolder(c.programFolder);
        program = session.folder().copyIn(program, std::string(c.programFolder) + "\\probe.exe");
    }
    const std::string workingDir =
        c.withWorkingDir ? session.folder().makeFolder("work dir") : std::string();
    session.setText(Control::Program, program);
    session.setText(Control::Parameters, c.params);
    session.setText(Control::WorkingDir, workingDir);
    session.clickNow(Control::Wait);
    session.mouseClick(Control::Ok);
    expectLaunchedAndEnded(session);

    const auto record = waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the program did not run";
    // Not quoted, one blank, the parameters: with none the line ends with the
    // blank. (For a name with blanks the system finds the program itself and
    // Wine then hands it a line with the name quoted, so there only the
    // arguments are compared.)
    if (program.find(' ') == std::string::npos) {
        EXPECT_EQ(record.at("cmdline"), program + " " + c.params);
    } else {
        EXPECT_EQ(record.at("argc"), "2");
        EXPECT_EQ(record.at("argv[1]"), c.params);
    }
    // No working directory: the program's own current folder.
    EXPECT_EQ(record.at("cwd"), c.withWorkingDir ? workingDir : session.folder().path());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitLaunch,
    testing::Values(CommandCase{"ParametersAndWorkingDir", "", "alpha \"beta gamma\"", true},
                    CommandCase{"EmptyParametersEndWithABlank", "", "", true},
                    CommandCase{"NoWorkingDirMeansTheProgramsOwn", "", "x", false},
                    CommandCase{"BlanksInTheNameUnquoted", "my tools", "y", false}),
    CaseName());

// Whether any pixel of the client rectangle `area` differs from `background`.
bool drawsSomethingIn(HWND window, RECT area, COLORREF background) {
    HDC dc = GetDC(window);
    bool found = false;
    for (int y = area.top; y < area.bottom && !found; ++y)
        for (int x = area.left; x < area.right && !found; ++x)
            found = GetPixel(dc, x, y) != background;
    ReleaseDC(window, dc);
    return found;
}

TEST(WaitingWindow, ShowsItsLayoutWhileTheMainWindowIsDisabledUntilTheProgramEnds) {
    WaitingSession waiting;
    ASSERT_NO_FATAL_FAILURE(waiting.start());
    const HWND window = waiting.waitingWindow;
    EXPECT_FALSE(IsWindowEnabled(waiting.session.form()));

    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 321);
    EXPECT_EQ(client.bottom, 80);
    RECT frame;
    GetWindowRect(window, &frame);
    EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
    // A dialog frame, a caption with a close box, no minimise or maximise box.
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_EQ(GetWindow(window, GW_OWNER), waiting.session.form());

    struct ButtonPlace {
        const char* caption;
        RECT bounds;
    };
    for (const ButtonPlace& place :
         {ButtonPlace{"E&xit Tovarun", {8, 52, 157, 75}},
          ButtonPlace{"&Terminate Running Process", {168, 52, 313, 75}}}) {
        SCOPED_TRACE(place.caption);
        HWND button = waiting.button(place.caption);
        ASSERT_NE(button, nullptr);
        const RECT bounds = boundsInParent(button);
        EXPECT_EQ(bounds.left, place.bounds.left);
        EXPECT_EQ(bounds.top, place.bounds.top);
        EXPECT_EQ(bounds.right, place.bounds.right);
        EXPECT_EQ(bounds.bottom, place.bounds.bottom);
    }
    EXPECT_EQ(focusedWindow(window), waiting.button("E&xit Tovarun"));

    // The icon is painted, and the label's text wraps onto a second line.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_TRUE(drawsSomethingIn(window, {8, 8, 40, 40}, face)) << "no icon";
    EXPECT_TRUE(drawsSomethingIn(window, {52, 8, 313, 20}, face)) << "no first line";
    EXPECT_TRUE(drawsSomethingIn(window, {52, 22, 313, 34}, face)) << "no second line";

    waiting.event.set();
    DWORD sleeperExit = 0;
    ASSERT_TRUE(waiting.sleeper->waitForExit(kStartTimeoutMs, sleeperExit));
    EXPECT_EQ(sleeperExit, kSleeperEndedByEvent);
    expectEndsWithExitCodeZero(waiting.session);
    waiting.expectTextsInTheHistory();
}

// Ways out of the waiting window, by mouse and by keyboard.
struct WayOut {
    const char* name;
    std::function<void(const WaitingSession&)> act;
    bool terminates; // else the program keeps running
};

void clickButton(const WaitingSession& waiting, const char* caption) {
    bringToFront(waiting.waitingWindow);
    clickAt(centreOf(waiting.button(caption)));
}

void pressKeys(const WaitingSession& waiting, std::initializer_list<WORD> keys) {
    bringToFront(waiting.waitingWindow);
    for (WORD key : keys)
        pressKey(key);
}

class WaitingWindowWayOut : public testing::TestWithParam<WayOut> {};

TEST_P(WaitingWindowWayOut, EndsTheWaitAndTheProgram) {
    const WayOut& way = GetParam();
    WaitingSession waiting;
    ASSERT_NO_FATAL_FAILURE(waiting.start());
    way.act(waiting);
    expectEndsWithExitCodeZero(waiting.session);
    waiting.expectTextsInTheHistory();
    if (way.terminates) {
        DWORD sleeperExit = 0xFFFF;
        ASSERT_TRUE(waiting.sleeper->waitForExit(kStartTimeoutMs, sleeperExit));
        EXPECT_EQ(sleeperExit, 0u) << "ended otherwise than by TerminateProcess with 0";
    } else {
        EXPECT_FALSE(waiting.sleeper->hasEnded()) << "the started program should go on";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WaitingWindowWayOut,
    testing::Values(
        WayOut{"ExitClicked", [](const WaitingSession& w) { clickButton(w, "E&xit Tovarun"); },
               false},
        WayOut{"Escape", [](const WaitingSession& w) { pressKeys(w, {VK_ESCAPE}); }, false},
        WayOut{"Enter", [](const WaitingSession& w) { pressKeys(w, {VK_RETURN}); }, false},
        WayOut{"AltX",
               [](const WaitingSession& w) {
                   bringToFront(w.waitingWindow);
                   pressAltKey('X');
               },
               false},
        WayOut{"TerminateClicked",
               [](const WaitingSession& w) { clickButton(w, "&Terminate Running Process"); }, true},
        // With the focus on Terminate, Enter presses Terminate, not the default button.
        WayOut{"EnterOnTerminate",
               [](const WaitingSession& w) {
                   pressKeys(w, {VK_TAB, VK_RETURN});
               },
               true},
        WayOut{"AltT",
               [](const WaitingSession& w) {
                   bringToFront(w.waitingWindow);
                   pressAltKey('T');
               },
               true}),
    CaseName());

// The screen point of the window's close box, found by asking the window
// where it is (Wine draws the caption itself on the virtual screen).
bool findCloseBox(HWND window, POINT& point) {
    RECT frame;
    GetWindowRect(window, &frame);
    POINT clientTop{0, 0};
    ClientToScreen(window, &clientTop);
    for (int y = frame.top; y < clientTop.y; ++y)
        for (int x = frame.right - 1; x > frame.left; --x)
            if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                point = {x - 4, y + 4}; // inside, off the edge
                return SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) ==
                           HTCLOSE &&
                       WindowFromPoint(point) == window;
            }
    return false;
}

// Closing the waiting window as a user does.
struct CloseWay {
    const char* name;
    std::function<void(HWND)> close;
};

class WaitingWindowClosed : public testing::TestWithParam<CloseWay> {};

TEST_P(WaitingWindowClosed, OnlyHidesItTheWaitGoesOnUntilTheProgramEnds) {
    WaitingSession waiting;
    ASSERT_NO_FATAL_FAILURE(waiting.start());
    GetParam().close(waiting.waitingWindow);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(waiting.waitingWindow); }))
        << "the waiting window is still shown";

    // Still waiting, invisibly: the main window stays, disabled.
    Sleep(300);
    EXPECT_FALSE(waiting.session.process().hasEnded());
    EXPECT_TRUE(IsWindowVisible(waiting.session.form()));
    EXPECT_FALSE(IsWindowEnabled(waiting.session.form()));
    EXPECT_FALSE(waiting.sleeper->hasEnded());

    waiting.event.set();
    expectEndsWithExitCodeZero(waiting.session);
    waiting.expectTextsInTheHistory();
}

INSTANTIATE_TEST_SUITE_P(Ways, WaitingWindowClosed,
                         testing::Values(CloseWay{"CloseBox",
                                                  [](HWND window) {
                                                      POINT closeBox{};
                                                      ASSERT_TRUE(findCloseBox(window, closeBox));
                                                      bringToFront(window);
                                                      clickAt(closeBox);
                                                  }},
                                         CloseWay{"AltF4",
                                                  [](HWND window) {
                                                      bringToFront(window);
                                                      pressAltKey(static_cast<char>(
                                                          VK_F4)); // Alt held, F4 pressed
                                                  }}),
                         CaseName());

struct FailureCase {
    const char* name;
    const char* file; // created in the session's folder when `exists`
    bool exists;
};

class WaitLaunchFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(WaitLaunchFailure, ShowsTheErrorBoxAndKeepsTheWindowUsable) {
    const FailureCase& c = GetParam();
    TovarunSession session;
    const std::string program =
        c.exists ? session.folder().writeFile(c.file, "text\r\n") : session.folder().file(c.file);
    session.setText(Control::Program, program);
    session.setText(Control::Parameters, "p");
    session.clickNow(Control::Wait);
    session.mouseClick(Control::Ok);
    expectLaunchErrorBox(session);

    EXPECT_EQ(findFormWindow(session.process().id(), "Waiting"), nullptr);
    EXPECT_TRUE(descendantProcesses(session.process().id()).empty());
    EXPECT_EQ(session.text(Control::Program), program);
    EXPECT_EQ(session.text(Control::Parameters), "p");
    EXPECT_TRUE(session.isChecked(Control::Wait));
    for (Control list : {Control::Program, Control::Parameters, Control::WorkingDir})
        EXPECT_TRUE(session.items(list).empty()) << "history changed: " << toString(list);
    // Usable: a check box still answers the mouse, and Cancel ends the run.
    EXPECT_TRUE(session.settleInput());
    session.clickLater(Control::Cancel);
    expectEndsWithExitCodeZero(session);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitLaunchFailure,
                         testing::Values(FailureCase{"MissingProgram", "no such program.exe",
                                                     false},
                                         FailureCase{"Document", "notes.txt", true}),
                         CaseName());

} // namespace
} // namespace ui
