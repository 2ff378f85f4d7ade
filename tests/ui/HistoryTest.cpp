// The history lists of the real program: tvr.xml beside it is read when the
// window is built and written when it ends; successful launches add to the
// lists, Clear History empties them; a file that cannot be read or written is
// reported and never damaged.
#include "AppProcess.h"
#include "CaseName.h"
#include "Input.h"
#include "LaunchChecks.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "Processes.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include "app/HistoryLock.h"

#include <gtest/gtest.h>

#include <winternl.h>

#include <map>
#include <memory>
#include <vector>

namespace ui {
namespace {

using Items = std::vector<std::string>;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
const std::string kCreatedFile = kDeclaration + "<tvr></tvr>\n";

// A history file as the program writes it; each list text stands as it is
// to appear in the file (references included).
std::string historyFile(const std::string& fileNames, const std::string& params,
                        const std::string& workingDirs) {
    return kDeclaration + "<tvr><history><filename>" + fileNames + "</filename>\n<params>" +
           params + "</params>\n<workingdir>" + workingDirs + "</workingdir>\n</history>\n</tvr>\n";
}

const std::string kEmptyListsFile = historyFile("", "", "");

// The list text of items, written as in the file: CR LF after each item and
// the four characters that markup uses turned into references.
std::string listText(const Items& items) {
    std::string text;
    for (const std::string& item : items) {
        for (char c : item) {
            switch (c) {
            case '&':
                text += "&amp;";
                break;
            case '<':
                text += "&lt;";
                break;
            case '>':
                text += "&gt;";
                break;
            case '"':
                text += "&quot;";
                break;
            default:
                text += c;
            }
        }
        text += "\r\n";
    }
    return text;
}

std::string fileBytes(const std::string& path) {
    std::string text;
    EXPECT_TRUE(readWholeFile(path, text)) << "cannot read " << path;
    return text;
}

std::string historyPath(const TestFolder& folder) {
    return folder.file("tvr.xml");
}

void expectEndsWithExitCodeZero(TovarunSession& session) {
    DWORD exitCode = 0xFFFF;
    ASSERT_TRUE(session.waitForExit(exitCode)) << "the program did not end";
    EXPECT_EQ(exitCode, 0u);
}

void cancelAndWait(TovarunSession& session) {
    session.clickLater(Control::Cancel);
    expectEndsWithExitCodeZero(session);
}

// Answers a message box as a user does: a click on the button.
void clickBoxButton(HWND box, int buttonId) {
    HWND button = GetDlgItem(box, buttonId);
    ASSERT_NE(button, nullptr) << "the box has no button " << buttonId;
    bringToFront(box);
    clickAt(centreOf(button));
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }))
        << "the box did not close";
}

// Opens the popup menu and chooses "&Clear History", the item after About
// and the separator; returns the box it raises.
HWND chooseClearHistory(TovarunSession& session) {
    session.clickLater(Control::Menu);
    HWND menu = waitForTopLevel(session.process().id(), "#32768", kStartTimeoutMs);
    EXPECT_NE(menu, nullptr) << "no popup menu";
    if (!menu)
        return nullptr;
    pressKey(VK_DOWN);
    pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    return waitForMessageBox(session.process().id(), kStartTimeoutMs);
}

TEST(History, FirstStartCreatesTheFileAtOnceAndCancelWritesEmptyLists) {
    TovarunSession session;
    // The window is up: the file was written while it was built.
    EXPECT_EQ(fileBytes(historyPath(session.folder())), kCreatedFile);
    for (Control list : {Control::Program, Control::Parameters, Control::WorkingDir})
        EXPECT_EQ(session.items(list), Items{}) << toString(list);
    cancelAndWait(session);
    EXPECT_EQ(fileBytes(historyPath(session.folder())), kEmptyListsFile);
}

TEST(History, TheFileLivesBesideTheProgramWhateverTheCurrentFolder) {
    TestFolder folder;
    const std::string exe = folder.copyIn(TOVARUN_EXE_PATH, "tovarun.exe");
    const std::string elsewhere = folder.makeFolder("elsewhere");
    AppProcess process(exe, quoteArgument(exe), elsewhere);
    HWND form = waitForFormWindow(process.id(), "Tovarun", kStartTimeoutMs);
    ASSERT_NE(form, nullptr) << "the main window did not appear";
    EXPECT_EQ(fileBytes(historyPath(folder)), kCreatedFile);
    EXPECT_EQ(GetFileAttributesA((elsewhere + "\\tvr.xml").c_str()), INVALID_FILE_ATTRIBUTES);
    PostMessageA(form, WM_CLOSE, 0, 0);
    DWORD exitCode = 0xFFFF;
    ASSERT_TRUE(process.waitForExit(kStartTimeoutMs, exitCode));
    EXPECT_EQ(fileBytes(historyPath(folder)), kEmptyListsFile);
}

// C:\Temp, the example's working directory, with a probe named notepad.exe
// in it: a working directory is searched first, before the system's own
// notepad.exe. Both are removed at the end (the folder only if made here).
class ExampleWorkingDir {
  public:
    ExampleWorkingDir() : made_(CreateDirectoryA(kPath, nullptr) != 0) {
        CopyFileA(toWindowsPath(PROBE_EXE_PATH).c_str(), kProbe, FALSE);
    }
    ~ExampleWorkingDir() {
        DeleteFileA(kProbe);
        if (made_)
            RemoveDirectoryA(kPath);
    }
    ExampleWorkingDir(const ExampleWorkingDir&) = delete;
    ExampleWorkingDir& operator=(const ExampleWorkingDir&) = delete;
    static constexpr const char* kPath = "C:\\Temp";
    static constexpr const char* kProbe = "C:\\Temp\\notepad.exe";

  private:
    bool made_;
};

TEST(History, TwoRunsLeaveTheExampleFileByteForByte) {
    const ExampleWorkingDir workingDir;
    auto folder = std::make_shared<TestFolder>();
    // The example's programs are probes, found before any of the system's.
    folder->copyIn(PROBE_EXE_PATH, "calc.exe");
    {
        TovarunSession first(folder);
        launchAndWait(first, "calc.exe", "", "");
    }
    EXPECT_EQ(fileBytes(historyPath(*folder)),
              kDeclaration +
                  "<tvr><history><filename>calc.exe\r\n</filename>\n<params>\r\n</params>\n"
                  "<workingdir>\r\n</workingdir>\n</history>\n</tvr>\n");

    DeleteFileA(folder->file("probe-record.txt").c_str()); // the first run's launch
    TovarunSession second(folder);
    // The empty items stood at the start of their texts: they are gone.
    EXPECT_EQ(second.items(Control::Program), Items{"calc.exe"});
    EXPECT_EQ(second.items(Control::Parameters), Items{});
    EXPECT_EQ(second.items(Control::WorkingDir), Items{});
    launchAndWait(second, "notepad.exe", "/view R&D.txt", "C:\\Temp");
    EXPECT_EQ(fileBytes(historyPath(*folder)),
              kDeclaration + "<tvr><history><filename>notepad.exe\r\ncalc.exe\r\n</filename>\n"
                             "<params>/view R&amp;D.txt\r\n</params>\n"
                             "<workingdir>C:\\Temp\r\n</workingdir>\n</history>\n</tvr>\n");
    // The launches are remembered beside it, in a file of their own.
    const std::string records = fileBytes(folder->file("tvrruns.xml"));
    for (const char* launch :
         {"<launch program=\"calc.exe\" params=\"\" workingdir=\"\" count=\"1\"",
          "<launch program=\"notepad.exe\" params=\"/view R&amp;D.txt\" "
          "workingdir=\"C:\\Temp\" count=\"1\""})
        EXPECT_NE(records.find(launch), std::string::npos) << records;

    std::map<std::string, std::string> record;
    ASSERT_TRUE(waitUntil([&] {
        record = readStartRecord(second.probeRecordPath());
        return record.count("cwd") != 0;
    })) << "the probe did not run";
    EXPECT_EQ(record["argv[0]"].substr(record["argv[0]"].find_last_of('\\') + 1), "notepad.exe");
    EXPECT_EQ(record["cwd"], "C:\\Temp");
}

TEST(History, CancelRewritesTheListsAsLoaded) {
    auto folder = std::make_shared<TestFolder>();
    // Edited by hand: line breaks of LF or CR alone, and no params element.
    folder->writeFile("tvr.xml", kDeclaration + "<tvr><history><filename>a\nb\rc</filename>"
                                                "<workingdir>w1\r\n</workingdir></history></tvr>");
    TovarunSession session(folder);
    EXPECT_EQ(session.items(Control::Program), (Items{"a", "b", "c"}));
    cancelAndWait(session);
    EXPECT_EQ(fileBytes(historyPath(*folder)),
              kDeclaration + "<tvr><history><filename>a\r\nb\r\nc\r\n</filename>\n"
                             "<workingdir>w1\r\n</workingdir>\n<params></params>\n"
                             "</history>\n</tvr>\n");
}

TEST(History, ListsShowTheFileOrderAndEnterOnAnOpenListOnlyClosesIt) {
    auto folder = std::make_shared<TestFolder>();
    folder->writeFile("tvr.xml",
                      historyFile(listText({"newest.exe", "older.exe", "oldest.exe"}),
                                  listText({"-b", "-a"}), listText({"D:\\work", "C:\\"})));
    TovarunSession session(folder);
    EXPECT_EQ(session.items(Control::Program), (Items{"newest.exe", "older.exe", "oldest.exe"}));
    EXPECT_EQ(session.items(Control::Parameters), (Items{"-b", "-a"}));
    EXPECT_EQ(session.items(Control::WorkingDir), (Items{"D:\\work", "C:\\"}));

    session.mouseClick(Control::Program);
    ASSERT_TRUE(
        waitUntil([&] { return session.focusedControl() == session.control(Control::Program); }));
    session.pressKey(VK_F4);
    ASSERT_TRUE(waitUntil([&] {
        return SendMessageA(session.control(Control::Program), CB_GETDROPPEDSTATE, 0, 0);
    })) << "the list did not open";
    session.pressKey(VK_DOWN);
    session.pressKey(VK_RETURN);
    ASSERT_TRUE(waitUntil([&] {
        return !SendMessageA(session.control(Control::Program), CB_GETDROPPEDSTATE, 0, 0);
    })) << "Enter did not close the list";
    ASSERT_TRUE(session.settleInput());
    // OK would have launched the name or reported it; neither happened.
    EXPECT_FALSE(session.process().hasEnded());
    EXPECT_EQ(findTopLevel(session.process().id(), "#32770"), nullptr);
    EXPECT_EQ(session.text(Control::Program), "newest.exe");
}

TEST(History, AUsedEntryKeepsItsPlaceAndItsSpelling) {
    auto folder = std::make_shared<TestFolder>();
    folder->copyIn(PROBE_EXE_PATH, "tool.exe");
    const std::string programs = listText({"first.exe", "tool.exe", "last.exe"});
    const std::string params = listText({"-x", "-y"});
    folder->writeFile("tvr.xml", historyFile(programs, params, ""));
    {
        TovarunSession session(folder);
        launchAndWait(session, "TOOL.EXE", "-Y", "");
        EXPECT_TRUE(waitUntil([&] {
            return GetFileAttributesA(session.probeRecordPath().c_str()) != INVALID_FILE_ATTRIBUTES;
        })) << "the probe did not run";
    }
    // The empty working directory was in no list: it goes on top.
    EXPECT_EQ(fileBytes(historyPath(*folder)), historyFile(programs, params, "\r\n"));
}

struct ClearCase {
    const char* name;
    int answer;
    bool emptied;
};

class ClearHistory : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearHistory, AsksFirstAndKeepsTheFieldTexts) {
    const ClearCase& c = GetParam();
    auto folder = std::make_shared<TestFolder>();
    const std::string lists = historyFile(listText({"p1", "p2"}), listText({"a"}), listText({"w"}));
    folder->writeFile("tvr.xml", lists);
    TovarunSession session(folder);
    session.setText(Control::Program, "typed");
    session.setText(Control::WorkingDir, "dir");

    HWND box = chooseClearHistory(session);
    ASSERT_NE(box, nullptr) << "no question box";
    const MessageBoxContent content = readMessageBox(box);
    EXPECT_EQ(content.text, "Are you sure you want to clear the history?");
    EXPECT_EQ(content.caption, "History");
    EXPECT_EQ(content.icon, BoxIcon::Question) << toString(content.icon);
    EXPECT_EQ(content.buttons, (std::vector<std::string>{"&Yes", "&No"}));
    EXPECT_EQ(content.owner, session.form());
    clickBoxButton(box, c.answer);

    ASSERT_TRUE(session.settleInput());
    EXPECT_EQ(session.items(Control::Program), c.emptied ? Items{} : (Items{"p1", "p2"}));
    EXPECT_EQ(session.items(Control::WorkingDir), c.emptied ? Items{} : Items{"w"});
    EXPECT_EQ(session.text(Control::Program), "typed");
    EXPECT_EQ(session.text(Control::WorkingDir), "dir");
    // The file itself changes only at the end.
    EXPECT_EQ(fileBytes(historyPath(*folder)), lists);
    cancelAndWait(session);
    EXPECT_EQ(fileBytes(historyPath(*folder)), c.emptied ? kEmptyListsFile : lists);
}

INSTANTIATE_TEST_SUITE_P(Answers, ClearHistory,
                         ::testing::Values(ClearCase{"No", IDNO, false},
                                           ClearCase{"Yes", IDYES, true}),
                         CaseName());

// Shift held while Delete is pressed, as a user does.
void pressShiftDelete() {
    INPUT keys[4] = {};
    const WORD sequence[4] = {VK_SHIFT, VK_DELETE, VK_DELETE, VK_SHIFT};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = sequence[i];
        if (sequence[i] == VK_DELETE)
            keys[i].ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
        if (i >= 2)
            keys[i].ki.dwFlags |= KEYEVENTF_KEYUP;
    }
    SendInput(4, keys, sizeof(INPUT));
}

bool isDroppedDown(HWND combo) {
    return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

LRESULT highlightedItem(HWND combo) {
    return SendMessageA(combo, CB_GETCURSEL, 0, 0);
}

// Points at item `index` of the dropped-down list of the program field.
::testing::AssertionResult pointAtListItem(TovarunSession& session, int index) {
    HWND list = findTopLevel(session.process().id(), "ComboLBox");
    if (!list)
        return ::testing::AssertionFailure() << "no dropped-down list";
    const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    moveMouseTo(clientToScreen(list, POINT{20, index * height + height / 2}));
    HWND combo = session.control(Control::Program);
    if (!waitUntil([&] { return highlightedItem(combo) == index; }))
        return ::testing::AssertionFailure() << "item " << index << " is not highlighted";
    return ::testing::AssertionSuccess();
}

// Opens the program field's list and highlights its second item.
enum class Highlight { ByMouse, ByArrowKeys };

struct RemoveCase {
    const char* name;
    Highlight way;
    // The field's text before and after: the arrow keys put the highlighted
    // entry into the field, pointing does not.
    const char* fieldText;
};

class RemoveEntry : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveEntry, ShiftDeleteOnAnOpenListRemovesTheHighlightedEntriesAndKeepsTheText) {
    const RemoveCase& c = GetParam();
    auto folder = std::make_shared<TestFolder>();
    const std::string params = listText({"-p"});
    folder->writeFile("tvr.xml",
                      historyFile(listText({"a.exe", "b.exe", "c.exe", "d.exe"}), params, ""));
    TovarunSession session(folder);
    HWND combo = session.control(Control::Program);
    session.setText(Control::Program, "typed");
    session.mouseClick(Control::Program);
    ASSERT_TRUE(waitUntil([&] { return session.focusedControl() == combo; }));
    session.pressKey(VK_F4);
    ASSERT_TRUE(waitUntil([&] { return isDroppedDown(combo); })) << "the list did not open";
    if (c.way == Highlight::ByMouse) {
        ASSERT_TRUE(pointAtListItem(session, 1));
    } else {
        session.pressKey(VK_DOWN);
        session.pressKey(VK_DOWN);
        ASSERT_TRUE(waitUntil([&] { return highlightedItem(combo) == 1; }));
    }
    ASSERT_EQ(session.text(Control::Program), c.fieldText);

    // The entry that moves up takes the highlight: a second press removes it.
    pressShiftDelete();
    ASSERT_TRUE(waitUntil([&] { return session.items(Control::Program).size() == 3; }));
    EXPECT_EQ(session.items(Control::Program), (Items{"a.exe", "c.exe", "d.exe"}));
    EXPECT_EQ(highlightedItem(combo), 1);
    pressShiftDelete();
    ASSERT_TRUE(waitUntil([&] { return session.items(Control::Program).size() == 2; }));
    EXPECT_EQ(session.items(Control::Program), (Items{"a.exe", "d.exe"}));
    EXPECT_EQ(session.text(Control::Program), c.fieldText);
    EXPECT_TRUE(isDroppedDown(combo));
    EXPECT_EQ(session.items(Control::Parameters), Items{"-p"});

    session.pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !isDroppedDown(combo); }));
    cancelAndWait(session);
    EXPECT_EQ(fileBytes(historyPath(*folder)),
              historyFile(listText({"a.exe", "d.exe"}), params, ""));
}

INSTANTIATE_TEST_SUITE_P(Ways, RemoveEntry,
                         ::testing::Values(RemoveCase{"ByMouse", Highlight::ByMouse, "typed"},
                                           RemoveCase{"ByArrowKeys", Highlight::ByArrowKeys,
                                                      "b.exe"}),
                         CaseName());

std::string clipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr))
        return "<clipboard not open>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = bytes;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

TEST(History, ShiftDeleteWithoutAnOpenListCutsTheFieldsText) {
    auto folder = std::make_shared<TestFolder>();
    const std::string lists = historyFile(listText({"a.exe", "b.exe"}), "", "");
    folder->writeFile("tvr.xml", lists);
    TovarunSession session(folder);
    HWND combo = session.control(Control::Program);
    session.setText(Control::Program, "cut me");
    session.mouseClick(Control::Program);
    ASSERT_TRUE(waitUntil([&] { return session.focusedControl() == combo; }));
    SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    pressShiftDelete();
    ASSERT_TRUE(waitUntil([&] { return session.text(Control::Program).empty(); }))
        << "the text was not cut";
    EXPECT_TRUE(waitUntil([&] { return clipboardText() == "cut me"; })) << clipboardText();
    EXPECT_EQ(session.items(Control::Program), (Items{"a.exe", "b.exe"}));
    cancelAndWait(session);
    EXPECT_EQ(fileBytes(historyPath(*folder)), lists);
}

// Two copies of the program side by side on one tvr.xml, the second one
// ending first: what each one did survives the other.
enum class Step { Clear, Launch, Cancel };

struct TwoCopiesCase {
    const char* name;
    std::vector<Step> firstBefore; // the first copy, before the second one starts to end
    std::vector<Step> second;      // the whole run of the second copy
    Step firstEnds;
    // The file at the end; "probe" stands for the launched program's path.
    Items programs;
    Items params;
    const char* workingDirs; // the list text as written
};

class TwoCopies : public ::testing::TestWithParam<TwoCopiesCase> {};

void run(TovarunSession& session, Step step, const std::string& params) {
    switch (step) {
    case Step::Clear: {
        // The menu takes its keys from the window in front.
        bringToFront(session.form());
        HWND box = chooseClearHistory(session);
        ASSERT_NE(box, nullptr) << "no question box";
        clickBoxButton(box, IDYES);
        ASSERT_TRUE(session.settleInput());
        break;
    }
    case Step::Launch:
        launchAndWait(session, session.probePath(), params, "");
        break;
    case Step::Cancel:
        cancelAndWait(session);
        break;
    }
}

TEST_P(TwoCopies, NeitherLosesWhatTheOtherDid) {
    const TwoCopiesCase& c = GetParam();
    auto folder = std::make_shared<TestFolder>();
    const std::string probe = folder->file("probe.exe");
    folder->writeFile("tvr.xml",
                      historyFile(listText({"a.exe", probe}), listText({"-x", "-y"}), ""));
    TovarunSession first(folder);
    TovarunSession second(folder);
    // Both open at the screen's centre: the mouse must find each one's own controls.
    SetWindowPos(second.form(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (Step step : c.firstBefore)
        ASSERT_NO_FATAL_FAILURE(run(first, step, "-1"));
    for (Step step : c.second)
        ASSERT_NO_FATAL_FAILURE(run(second, step, "-2"));
    ASSERT_TRUE(second.process().hasEnded());
    ASSERT_NO_FATAL_FAILURE(run(first, c.firstEnds, "-1"));

    Items programs = c.programs;
    for (std::string& entry : programs)
        if (entry == "probe")
            entry = probe;
    EXPECT_EQ(fileBytes(historyPath(*folder)),
              historyFile(listText(programs), listText(c.params), c.workingDirs));
}

// The file holds "a.exe" and the probe, "-x" and "-y" when both start; each
// copy launches the probe with parameters of its own ("-1", "-2").
INSTANTIATE_TEST_SUITE_P(Runs, TwoCopies,
                         ::testing::Values(
                             // The other copy's new parameters follow this copy's entries; the
                             // empty working directory it added stood at the start of its text.
                             TwoCopiesCase{"TheOtherCopyAdds",
                                           {},
                                           {Step::Launch},
                                           Step::Cancel,
                                           {"a.exe", "probe"},
                                           {"-x", "-y", "-2"},
                                           ""},
                             TwoCopiesCase{"ThisCopyClearsTheOtherAdds",
                                           {Step::Clear},
                                           {Step::Launch},
                                           Step::Cancel,
                                           {},
                                           {"-2"},
                                           ""},
                             // What the other copy cleared stays cleared, except what this copy
                             // has just used again (the probe).
                             TwoCopiesCase{"TheOtherCopyClearsThisAdds",
                                           {},
                                           {Step::Clear, Step::Cancel},
                                           Step::Launch,
                                           {"probe"},
                                           {"-1"},
                                           "\r\n"}),
                         CaseName());

// Holds the history file's lock, as a copy of the program does while it
// re-reads, merges and writes the file at its end.
class HeldHistoryLock {
  public:
    explicit HeldHistoryLock(const std::string& file)
        : mutex_(CreateMutexW(nullptr, TRUE, HistoryLockName(wideText(file)).c_str())) {}
    HeldHistoryLock(const HeldHistoryLock&) = delete;
    HeldHistoryLock& operator=(const HeldHistoryLock&) = delete;
    ~HeldHistoryLock() { release(); }

    bool held() const { return mutex_ != nullptr; }
    void release() {
        if (!mutex_)
            return;
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
        mutex_ = nullptr;
    }
    // Handles open on the lock in all processes, this one's included: a copy
    // that waits for the lock holds one.
    ULONG openHandles() const {
        using QueryObject = LONG(WINAPI*)(HANDLE, OBJECT_INFORMATION_CLASS, PVOID, ULONG, PULONG);
        const auto query = reinterpret_cast<QueryObject>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
        PUBLIC_OBJECT_BASIC_INFORMATION info = {};
        if (!query || query(mutex_, ObjectBasicInformation, &info, sizeof info, nullptr) < 0)
            return 0;
        return info.HandleCount;
    }

  private:
    static std::wstring wideText(const std::string& text) {
        std::wstring wide(text.size(), L'\0');
        wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                        &wide[0], static_cast<int>(wide.size())));
        return wide;
    }

    HANDLE mutex_;
};

// Fills the fields and presses OK; the copy then ends on its own.
void launchWithoutWaiting(TovarunSession& session, const std::string& params) {
    session.setText(Control::Program, session.probePath());
    session.setText(Control::Parameters, params);
    session.setText(Control::WorkingDir, "");
    session.mouseClick(Control::Ok);
}

// Two copies that end while a third one is in the middle of writing: they
// wait for it and then take turns, so each re-reads what the other wrote.
TEST(TwoCopiesEnding, WaitForTheLockAndKeepBothEntries) {
    auto folder = std::make_shared<TestFolder>();
    const std::string probe = folder->file("probe.exe");
    const std::string start = historyFile(listText({"a.exe"}), "", "");
    folder->writeFile("tvr.xml", start);
    TovarunSession first(folder);
    TovarunSession second(folder);
    SetWindowPos(second.form(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    {
        HeldHistoryLock lock(historyPath(*folder));
        ASSERT_TRUE(lock.held());
        launchWithoutWaiting(first, "-1");
        launchWithoutWaiting(second, "-2");
        ASSERT_TRUE(waitUntil([&] { return lock.openHandles() == 3; }))
            << "the copies did not ask for the lock; handles: " << lock.openHandles();
        // Both have closed their windows and wait to write.
        EXPECT_FALSE(first.process().hasEnded()) << "the first copy did not wait for the lock";
        EXPECT_FALSE(second.process().hasEnded()) << "the second copy did not wait for the lock";
        EXPECT_EQ(fileBytes(historyPath(*folder)), start);
    }
    expectEndsWithExitCodeZero(first);
    expectEndsWithExitCodeZero(second);
    // Whichever wrote first, the other took its parameters after its own.
    const std::string saved = fileBytes(historyPath(*folder));
    const std::string programs = listText({probe, "a.exe"});
    EXPECT_TRUE(saved == historyFile(programs, listText({"-1", "-2"}), "\r\n") ||
                saved == historyFile(programs, listText({"-2", "-1"}), "\r\n"))
        << saved;
}

// A lock held for longer than any write takes belongs to a copy that hangs:
// a copy waits a few seconds, then writes as if it were alone.
TEST(TwoCopiesEnding, ALockHeldTooLongDelaysTheEndButLosesNothing) {
    auto folder = std::make_shared<TestFolder>();
    folder->writeFile("tvr.xml", historyFile(listText({"a.exe"}), "", ""));
    TovarunSession session(folder);
    HeldHistoryLock lock(historyPath(*folder));
    ASSERT_TRUE(lock.held());
    launchWithoutWaiting(session, "-1");
    expectEndsWithExitCodeZero(session);
    EXPECT_EQ(fileBytes(historyPath(*folder)),
              historyFile(listText({session.probePath(), "a.exe"}), listText({"-1"}), "\r\n"));
}

TEST(History, EveryCharacterButCrAndLfSurvivesARoundTrip) {
    // The texts are UTF-8: every byte below 0x80 but CR and LF, every
    // character from U+0080 to U+00FF (two bytes each), and characters of
    // three and four bytes. (A file with other bytes from 0x80 up is one of
    // an older version, converted when read: see the Unicode tests.)
    std::vector<std::string> characters;
    for (int b = 1; b < 0x80; ++b)
        if (b != '\r' && b != '\n')
            characters.push_back(std::string(1, static_cast<char>(b)));
    for (int c = 0x80; c <= 0xFF; ++c)
        characters.push_back(
            {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))});
    characters.push_back(u8"中");
    characters.push_back(u8"😀");
    std::string bytes;
    for (const std::string& c : characters)
        bytes += c;
    // Every character alone in an entry, and all of them in one; no entry
    // starts with a blank, which the file would not keep at the start of a list.
    Items entries;
    for (size_t i = 0; i < characters.size() + 50; ++i) {
        const std::string& c = characters[i % characters.size()];
        entries.push_back("n" + std::to_string(i) + c + "|" + c + c);
    }
    entries.push_back("all:" + bytes);
    Items reversed(entries.rbegin(), entries.rend());

    auto folder = std::make_shared<TestFolder>();
    const std::string lists =
        historyFile(listText(entries), listText(reversed), listText({"w:" + bytes}));
    folder->writeFile("tvr.xml", lists);
    TovarunSession session(folder);
    EXPECT_EQ(session.items(Control::Program), entries);
    EXPECT_EQ(session.items(Control::Parameters), reversed);
    EXPECT_EQ(session.items(Control::WorkingDir), Items{"w:" + bytes});
    cancelAndWait(session);
    EXPECT_EQ(fileBytes(historyPath(*folder)), lists);
}

TEST(History, AReadOnlyFileIsUsedKeptAndItsSaveErrorStaysUntilAnswered) {
    auto folder = std::make_shared<TestFolder>();
    const std::string lists = historyFile(listText({"kept.exe"}), "", "");
    const std::string path = folder->writeFile("tvr.xml", lists);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    TovarunSession session(folder);
    EXPECT_EQ(session.items(Control::Program), Items{"kept.exe"});
    session.setText(Control::Program, "typed");

    session.clickLater(Control::Cancel);
    HWND box = waitForMessageBox(session.process().id(), kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << "no error box at the end";
    const MessageBoxContent content = readMessageBox(box);
    EXPECT_EQ(content.text, "Unable to save XML data to file.");
    EXPECT_EQ(content.caption, "Tovarun");
    EXPECT_EQ(content.icon, BoxIcon::Error) << toString(content.icon);
    EXPECT_EQ(content.buttons, std::vector<std::string>{"OK"});
    // Nothing answers it but the user.
    Sleep(1500);
    EXPECT_TRUE(IsWindow(box) && IsWindowVisible(box)) << "the box went away by itself";
    EXPECT_FALSE(session.process().hasEnded());
    clickBoxButton(box, IDOK);
    expectEndsWithExitCodeZero(session);
    EXPECT_EQ(fileBytes(path), lists);
}

// A long history: the window shows first and the lists fill right after, a
// few thousand entries at a time. Ten launches a day for three years.
constexpr int kLongHistory = 10000;

Items longList(char field) {
    Items entries;
    for (int i = 0; i < kLongHistory; ++i)
        entries.push_back(std::string("C:\\Tools") + field + "\\prog" + std::to_string(i) +
                          (i % 16 ? ".exe" : " & co.exe"));
    return entries;
}

struct LongHistory {
    Items programs = longList('P');
    Items params = longList('A');
    Items workingDirs = longList('W');
    std::string file = historyFile(listText(programs), listText(params), listText(workingDirs));
};

LRESULT itemCount(HWND combo) {
    return SendMessageW(combo, CB_GETCOUNT, 0, 0);
}

// Every 97th entry of a list and its last: reading ten thousand entries from
// another process takes seconds under Wine.
Items sampled(const Items& entries) {
    Items every;
    for (size_t i = 0; i < entries.size(); i += 97)
        every.push_back(entries[i]);
    if (!entries.empty())
        every.push_back(entries.back());
    return every;
}

Items sampledItems(HWND combo) {
    Items every;
    const LRESULT count = itemCount(combo);
    const auto itemAt = [&](LRESULT i) {
        std::wstring wide(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1,
                          L'\0');
        wide.resize(static_cast<size_t>(
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&wide[0]))));
        // The entries are ASCII.
        return std::string(wide.begin(), wide.end());
    };
    for (LRESULT i = 0; i < count; i += 97)
        every.push_back(itemAt(i));
    if (count > 0)
        every.push_back(itemAt(count - 1));
    return every;
}

TEST(History, ALongHistoryIsWholeInEveryListSoonAfterTheStart) {
    const LongHistory history;
    auto folder = std::make_shared<TestFolder>();
    folder->writeFile("tvr.xml", history.file);
    TovarunSession session(folder);
    for (Control list : {Control::Program, Control::Parameters, Control::WorkingDir})
        EXPECT_TRUE(waitUntil([&] { return itemCount(session.control(list)) == kLongHistory; }))
            << toString(list) << " holds " << itemCount(session.control(list));
    EXPECT_EQ(sampledItems(session.control(Control::Program)), sampled(history.programs));
    EXPECT_EQ(sampledItems(session.control(Control::Parameters)), sampled(history.params));
    EXPECT_EQ(sampledItems(session.control(Control::WorkingDir)), sampled(history.workingDirs));
}

// The working-directory list fills last: it is the one still filling when
// the test acts as soon as the window is there.
TEST(History, AListDroppedDownWhileTheListsFillShowsEveryEntry) {
    const LongHistory history;
    auto folder = std::make_shared<TestFolder>();
    folder->writeFile("tvr.xml", history.file);
    LRESULT before = -1, dropped = -1;
    TovarunSession session(folder, [&](TovarunSession& starting) {
        HWND list = starting.control(Control::WorkingDir);
        before = itemCount(list);
        SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
        dropped = itemCount(list);
    });
    ASSERT_LT(before, kLongHistory) << "the lists were full before the test could act";
    EXPECT_EQ(dropped, kLongHistory);
    EXPECT_TRUE(SendMessageW(session.control(Control::WorkingDir), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(sampledItems(session.control(Control::WorkingDir)), sampled(history.workingDirs));
}

// Closed as Cancel closes it.
TEST(History, AWindowClosedWhileTheListsFillSavesEveryEntry) {
    const LongHistory history;
    auto folder = std::make_shared<TestFolder>();
    folder->writeFile("tvr.xml", history.file);
    LRESULT before = -1;
    TovarunSession session(folder, [&](TovarunSession& starting) {
        before = itemCount(starting.control(Control::WorkingDir));
        PostMessageW(starting.form(), WM_CLOSE, 0, 0);
    });
    ASSERT_LT(before, kLongHistory) << "the lists were full before the test could act";
    expectEndsWithExitCodeZero(session);
    EXPECT_EQ(fileBytes(historyPath(*folder)), history.file);
}

struct FailedStartCase {
    const char* name;
    bool folderNamedLikeTheFile; // else an empty file
    const char* text;
};

class FailedStart : public ::testing::TestWithParam<FailedStartCase> {};

TEST_P(FailedStart, ShowsOneErrorBoxNoWindowAndEndsWithZero) {
    const FailedStartCase& c = GetParam();
    TestFolder folder;
    const std::string exe = folder.copyIn(TOVARUN_EXE_PATH, "tovarun.exe");
    if (c.folderNamedLikeTheFile)
        folder.makeFolder("tvr.xml");
    else
        folder.writeFile("tvr.xml", "");
    AppProcess process(exe, quoteArgument(exe), folder.path());

    HWND box = waitForMessageBox(process.id(), kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << "no error box";
    const MessageBoxContent content = readMessageBox(box);
    EXPECT_EQ(content.text, c.text);
    EXPECT_EQ(content.caption, "Tovarun");
    EXPECT_EQ(content.icon, BoxIcon::Error) << toString(content.icon);
    EXPECT_EQ(content.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(findFormWindow(process.id(), "Tovarun"), nullptr) << "the main window is shown";
    clickBoxButton(box, IDOK);

    DWORD exitCode = 0xFFFF;
    ASSERT_TRUE(process.waitForExit(kStartTimeoutMs, exitCode)) << "the program did not end";
    EXPECT_EQ(exitCode, 0u);
    const DWORD attributes = GetFileAttributesA(folder.file("tvr.xml").c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    if (c.folderNamedLikeTheFile) {
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    } else {
        EXPECT_EQ(fileBytes(folder.file("tvr.xml")), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedStart,
    ::testing::Values(FailedStartCase{"EmptyFile", false, "Unable to load XML data from file."},
                      FailedStartCase{"FolderOfThatName", true, "Unable to create XML document."}),
    CaseName());

} // namespace
} // namespace ui
