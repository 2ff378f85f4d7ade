// Wait mode: the started program's command line and folder, the waiting window
// and the disabled main window, every way out of the wait, and the starts that
// fail.
#include "CaseName.h"
#include "ClassesRoot.h"
#include "DocumentClass.h"
#include "Input.h"
#include "LaunchChecks.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "Processes.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ddeml.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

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
    const std::string folder = c.programFolder;
    if (!folder.empty()) {
        session.folder().makeFolder(folder);
        program = session.folder().copyIn(program, folder + "\\probe.exe");
    }
    // A program named like the folder's first word: an unquoted line would
    // start it instead, with the rest of the name as arguments.
    const bool blankInName = folder.find(' ') != std::string::npos;
    if (blankInName)
        session.folder().copyIn(session.probePath(), folder.substr(0, folder.find(' ')) + ".exe");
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
    // The name, one blank, the parameters: with none the line ends with the
    // blank. A name with a blank is quoted, so the shorter name cannot run.
    const std::string name = blankInName ? "\"" + program + "\"" : program;
    EXPECT_EQ(record.at("cmdline"), name + " " + c.params);
    EXPECT_EQ(record.at("argv[0]"), program);
    // No working directory: the program's own current folder.
    EXPECT_EQ(record.at("cwd"), c.withWorkingDir ? workingDir : session.folder().path());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitLaunch,
    testing::Values(CommandCase{"ParametersAndWorkingDir", "", "alpha \"beta gamma\"", true},
                    CommandCase{"EmptyParametersEndWithABlank", "", "", true},
                    CommandCase{"NoWorkingDirMeansTheProgramsOwn", "", "x", false},
                    CommandCase{"BlanksInTheNameQuoted", "my tools", "y", false}),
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
               true},
        // Closing the window stops waiting as Escape does; hiding it alone
        // would leave the main window disabled until the program ends.
        WayOut{"CloseBox",
               [](const WaitingSession& w) {
                   POINT closeBox{};
                   ASSERT_TRUE(findCloseBox(w.waitingWindow, closeBox));
                   bringToFront(w.waitingWindow);
                   clickAt(closeBox);
               },
               false},
        WayOut{"AltF4",
               [](const WaitingSession& w) {
                   bringToFront(w.waitingWindow);
                   pressAltKey(static_cast<char>(VK_F4)); // Alt held, F4 pressed
               },
               false},
        WayOut{"SystemMenuClose",
               [](const WaitingSession& w) {
                   PostMessageA(w.waitingWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
               },
               false}),
    CaseName());

// What the process creation cannot start, a document, goes to the shell, and
// the program waits on the process that the shell reports: here the
// document's handler is the sleeper.
TEST(WaitForDocument, WaitsOnTheHandlerThatTheShellStarted) {
    SleeperEvent event;
    TovarunSession session("", {event.environmentEntry()});
    const DocumentClass type(".tvrdoc", {{"open", handlerCommand(session.sleeperPath(), "open")}});
    const std::string document = session.folder().writeFile("report.tvrdoc", "text\r\n");
    session.setText(Control::Program, document);
    session.clickNow(Control::Wait);
    session.mouseClick(Control::Ok);

    const auto record = waitForStartRecord(session.sleeperRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the document's handler did not start";
    EXPECT_EQ(record.at("argv[1]"), "open");
    EXPECT_EQ(record.at("argv[2]"), document);
    const WatchedProcess handler(std::stoul(record.at("pid")));
    ASSERT_NE(waitForFormWindow(session.process().id(), "Waiting", kStartTimeoutMs), nullptr)
        << "no waiting window";
    Sleep(300);
    EXPECT_FALSE(session.process().hasEnded()) << "did not wait for the handler";
    EXPECT_FALSE(IsWindowEnabled(session.form()));

    event.set();
    DWORD handlerExit = 0;
    ASSERT_TRUE(handler.waitForExit(kStartTimeoutMs, handlerExit));
    EXPECT_EQ(handlerExit, kSleeperEndedByEvent);
    expectEndsWithExitCodeZero(session);
    expectHistoryOfOneLaunch(session, document, "", "");
}

// A handler that hands the document on and ends at once ends the wait: the
// launch counts like any other.
TEST(WaitForDocument, AHandlerThatEndsAtOnceEndsTheRun) {
    TovarunSession session;
    const DocumentClass type(".tvrdoc", {{"open", handlerCommand(session.probePath(), "open")}});
    const std::string document = session.folder().writeFile("letter.tvrdoc", "text\r\n");
    session.setText(Control::Program, document);
    session.setText(Control::Parameters, "p");
    session.clickNow(Control::Wait);
    session.mouseClick(Control::Ok);
    expectLaunchedAndEnded(session);

    const auto record = waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the document's handler did not start";
    EXPECT_EQ(record.at("argv[2]"), document);
    expectHistoryOfOneLaunch(session, document, "p", "");
}

// A DDE server in this process, as a program that is already running and
// takes documents by DDE: the shell hands the document over and starts no
// process. It records the commands that it is given.
class DdeDocumentServer {
  public:
    explicit DdeDocumentServer(const char* service) : service_(service) {
        ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &DdeDocumentServer::run, this, 0, &threadId_);
        WaitForSingleObject(ready_, kStartTimeoutMs);
    }
    ~DdeDocumentServer() {
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, kStartTimeoutMs);
        CloseHandle(thread_);
        CloseHandle(ready_);
    }
    DdeDocumentServer(const DdeDocumentServer&) = delete;
    DdeDocumentServer& operator=(const DdeDocumentServer&) = delete;

    bool serving() const { return serving_; }
    std::string commands() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return commands_;
    }

  private:
    static DdeDocumentServer* current_;

    static HDDEDATA CALLBACK callback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA data, ULONG_PTR,
                                      ULONG_PTR) {
        if (type == XTYP_CONNECT)
            return reinterpret_cast<HDDEDATA>(TRUE);
        if (type == XTYP_EXECUTE && current_) {
            const DWORD size = DdeGetData(data, nullptr, 0, 0);
            std::string text(size, '\0');
            DdeGetData(data, reinterpret_cast<BYTE*>(&text[0]), size, 0);
            std::lock_guard<std::mutex> lock(current_->mutex_);
            current_->commands_ += text.c_str();
            return reinterpret_cast<HDDEDATA>(DDE_FACK);
        }
        return nullptr;
    }

    static DWORD WINAPI run(void* self) {
        auto& server = *static_cast<DdeDocumentServer*>(self);
        current_ = &server;
        DWORD instance = 0;
        if (DdeInitializeA(&instance, &DdeDocumentServer::callback, APPCLASS_STANDARD, 0) ==
            DMLERR_NO_ERROR) {
            HSZ name = DdeCreateStringHandleA(instance, server.service_.c_str(), CP_WINANSI);
            server.serving_ = DdeNameService(instance, name, nullptr, DNS_REGISTER) != nullptr;
            SetEvent(server.ready_);
            MSG message;
            while (GetMessageA(&message, nullptr, 0, 0) > 0) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            DdeNameService(instance, name, nullptr, DNS_UNREGISTER);
            DdeFreeStringHandle(instance, name);
            DdeUninitialize(instance);
        }
        SetEvent(server.ready_);
        current_ = nullptr;
        return 0;
    }

    std::string service_;
    HANDLE ready_ = nullptr;
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
    std::atomic<bool> serving_{false};
    mutable std::mutex mutex_;
    std::string commands_;
};

DdeDocumentServer* DdeDocumentServer::current_ = nullptr;

// When the shell reports no process (the document went to a program that was
// already running), there is nothing to wait for: the launch succeeds as a
// plain one does.
TEST(WaitForDocument, NoProcessFromTheShellIsAPlainLaunch) {
    const DdeDocumentServer server("TovarunTestDocs");
    ASSERT_TRUE(server.serving());
    TovarunSession session;
    const DocumentClass type(".tvrdde", {{"open", handlerCommand(session.probePath(), "open")}});
    writeDefaultValue(type.classKey() + "\\shell\\open\\ddeexec", "[open(\"%1\")]");
    writeDefaultValue(type.classKey() + "\\shell\\open\\ddeexec\\application", "TovarunTestDocs");
    writeDefaultValue(type.classKey() + "\\shell\\open\\ddeexec\\topic", "System");
    const std::string document = session.folder().writeFile("memo.tvrdde", "text\r\n");
    session.setText(Control::Program, document);
    session.clickNow(Control::Wait);
    session.mouseClick(Control::Ok);
    expectLaunchedAndEnded(session);

    EXPECT_EQ(server.commands(), "[open(\"" + document + "\")]");
    EXPECT_TRUE(readStartRecord(session.probeRecordPath()).empty()) << "a process was started";
    expectHistoryOfOneLaunch(session, document, "", "");
}

struct FailureCase {
    const char* name;
    const char* file; // created in the session's folder when `exists`
    bool exists;
    const char* workingDir; // in the session's folder; "" = none
};

class WaitLaunchFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(WaitLaunchFailure, ShowsTheErrorBoxAndKeepsTheWindowUsable) {
    const FailureCase& c = GetParam();
    TovarunSession session;
    const std::string program = c.exists ? session.folder().copyIn(session.probePath(), c.file)
                                         : session.folder().file(c.file);
    const std::string workingDir = *c.workingDir ? session.folder().file(c.workingDir) : "";
    session.setText(Control::Program, program);
    session.setText(Control::Parameters, "p");
    session.setText(Control::WorkingDir, workingDir);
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

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitLaunchFailure,
    testing::Values(FailureCase{"MissingProgram", "no such program.exe", false, ""},
                    // A program is never handed to the shell, which
                    // would start it in another folder.
                    FailureCase{"MissingWorkingDir", "tool.exe", true, "no such folder"}),
    CaseName());

} // namespace
} // namespace ui
