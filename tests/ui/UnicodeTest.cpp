// Names in any script: a program and a document in a folder whose name has
// Greek, CJK and an emoji, started in each of the three modes with such a
// parameter; the history keeping them byte for byte as UTF-8 and converting a
// file of an older version; the verb, the shortcuts and the pickers with such
// a folder. (This test program runs with the UTF-8 code page too, so its own
// 8-bit texts are UTF-8.)
#include "CaseName.h"
#include "ClassesRoot.h"
#include "Input.h"
#include "LaunchChecks.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "PopupMenu.h"
#include "Processes.h"
#include "ScreenPixels.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <objidl.h>
#include <shlobj.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ui {
namespace {

// Greek, CJK and an emoji (four bytes in UTF-8, a surrogate pair in UTF-16).
// No blank: console mode puts the name into the batch line unquoted.
const std::string kFolderName = u8"Ελληνικά-中文-😀";
const std::string kParameter = u8"ώρα=時間😀";
const std::string kDocumentName = u8"σημείωμα-文書.tvrutf8";

std::string utf8(const std::wstring& text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0],
                            length, nullptr, nullptr);
    return bytes;
}

std::wstring utf16(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                            length);
    return wide;
}

std::string historyOf(const TestFolder& folder) {
    std::string bytes;
    readWholeFile(folder.file("tvr.xml"), bytes);
    return bytes;
}

// The file that the program writes for one item in each list.
std::string historyFile(const std::string& program, const std::string& params,
                        const std::string& workingDir) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<tvr><history><filename>" + program +
           "\r\n</filename>\n<params>" + params + "\r\n</params>\n<workingdir>" + workingDir +
           "\r\n</workingdir>\n</history>\n</tvr>\n";
}

// A document type whose "open" command is the session's probe, removed again
// at the end of the test.
class ProbeDocumentType {
  public:
    explicit ProbeDocumentType(const TovarunSession& session) {
        writeDefaultValue(".tvrutf8", "TovarunUtf8Document");
        writeDefaultValue("TovarunUtf8Document\\shell\\open\\command",
                          "\"" + session.probePath() + "\" \"%1\"");
    }
    ~ProbeDocumentType() {
        deleteClassesTree(".tvrutf8");
        deleteClassesTree("TovarunUtf8Document");
    }
    ProbeDocumentType(const ProbeDocumentType&) = delete;
    ProbeDocumentType& operator=(const ProbeDocumentType&) = delete;
};

enum class Mode { Plain, Wait, Console };

struct LaunchCase {
    const char* name;
    Mode mode;
    bool document;
};

class UnicodeLaunch : public testing::TestWithParam<LaunchCase> {};

TEST_P(UnicodeLaunch, StartsTheNameWithItsParameterInItsFolder) {
    const LaunchCase& c = GetParam();
    TovarunSession session;
    const ProbeDocumentType documents(session);
    const std::string folder = session.folder().makeFolder(kFolderName);
    const std::string target =
        c.document
            ? session.folder().writeFile(kFolderName + "\\" + kDocumentName, "text")
            : session.folder().copyIn(session.probePath(), kFolderName + u8"\\πρόγραμμα.exe");
    // A document's command passes the document alone.
    const std::string params = c.document ? "" : kParameter;

    session.setText(Control::Program, target);
    session.setText(Control::Parameters, params);
    std::string workingDir;
    if (c.mode == Mode::Console) {
        session.folder().makeFolder("Temp");
        session.clickNow(Control::Console);
    } else {
        workingDir = folder;
        session.setText(Control::WorkingDir, workingDir);
        if (c.mode == Mode::Wait)
            session.clickNow(Control::Wait);
    }
    session.mouseClick(Control::Ok);
    expectLaunchedAndEnded(session);

    const auto record = waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "nothing was started";
    if (c.document) {
        ASSERT_TRUE(record.count("wargv[1]"));
        EXPECT_EQ(record.at("wargv[1]"), target) << record.at("wcmdline");
    } else {
        EXPECT_EQ(record.at("wargv[0]"), target) << record.at("wcmdline");
        ASSERT_TRUE(record.count("wargv[1]")) << record.at("wcmdline");
        EXPECT_EQ(record.at("wargv[1]"), kParameter);
        EXPECT_EQ(record.count("wargv[2]"), 0u) << record.at("wcmdline");
    }
    // Console mode runs the command in the folder of the name it starts.
    EXPECT_EQ(record.at("wcwd"), folder);
    expectHistoryOfOneLaunch(session, target, params, workingDir);

    if (c.mode == Mode::Console) {
        // cmd reads the batch file in the console's code page: the command
        // came through the environment, the file names only the variable.
        const std::set<std::string> batchFiles = filesIn(session.folder().file("Temp"));
        ASSERT_EQ(batchFiles.size(), 1u);
        std::string batch;
        ASSERT_TRUE(readWholeFile(session.folder().file("Temp\\" + *batchFiles.begin()), batch));
        EXPECT_EQ(batch, "@echo off\r\n%TOVARUN_COMMAND%\r\npause");
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, UnicodeLaunch,
                         testing::Values(LaunchCase{"PlainProgram", Mode::Plain, false},
                                         LaunchCase{"PlainDocument", Mode::Plain, true},
                                         LaunchCase{"WaitProgram", Mode::Wait, false},
                                         LaunchCase{"ConsoleProgram", Mode::Console, false}),
                         CaseName());

TEST(UnicodeHistory, NamesSurviveTwoRunsByteForByte) {
    auto folder = std::make_shared<TestFolder>();
    const std::string programFolder = folder->makeFolder(kFolderName);
    const std::string program = folder->copyIn(PROBE_EXE_PATH, kFolderName + "\\probe.exe");
    const std::string expected = historyFile(program, kParameter, programFolder);
    {
        TovarunSession session(folder);
        session.setText(Control::Program, program);
        session.setText(Control::Parameters, kParameter);
        session.setText(Control::WorkingDir, programFolder);
        session.mouseClick(Control::Ok);
        expectLaunchedAndEnded(session);
        EXPECT_EQ(historyOf(*folder), expected);
    }
    TovarunSession session(folder);
    EXPECT_EQ(session.items(Control::Program), std::vector<std::string>{program});
    EXPECT_EQ(session.items(Control::Parameters), std::vector<std::string>{kParameter});
    EXPECT_EQ(session.items(Control::WorkingDir), std::vector<std::string>{programFolder});
    session.clickLater(Control::Cancel);
    DWORD exitCode = 1;
    ASSERT_TRUE(session.waitForExit(exitCode));
    EXPECT_EQ(historyOf(*folder), expected);
}

// A history file of an older version: bytes of the Western code page 1252
// (the system's legacy ANSI code page here) under a UTF-8 declaration. Every
// list has bytes from 0x80 to 0xFF, the five that the code page leaves
// undefined among them.
TEST(LegacyHistory, ConvertsEveryEntryAndIsSavedAsUtf8) {
    auto folder = std::make_shared<TestFolder>();
    folder->writeFile("tvr.xml", historyFile("C:\\Caf\xE9\\\x80uro.exe\r\nD:\\\xC6\xD8\xC5\\\x81"
                                             "\x8D\x8F\x90\x9D.exe",
                                             "\xAB\xA0R&amp;D\xA0\xBB \x96 \x97 \x99",
                                             "E:\\\xDF\xFF\xE4\xF6\xFC\\\x9F\x8C"));
    const std::vector<std::string> programs = {u8"C:\\Café\\€uro.exe",
                                               u8"D:\\ÆØÅ\\\u0081\u008D\u008F\u0090\u009D.exe"};
    const std::string params = u8"«\u00A0R&D\u00A0» – — ™";
    const std::string workingDir = u8"E:\\ßÿäöü\\ŸŒ";

    TovarunSession session(folder);
    EXPECT_EQ(session.items(Control::Program), programs);
    EXPECT_EQ(session.items(Control::Parameters), std::vector<std::string>{params});
    EXPECT_EQ(session.items(Control::WorkingDir), std::vector<std::string>{workingDir});
    session.clickLater(Control::Cancel);
    DWORD exitCode = 1;
    ASSERT_TRUE(session.waitForExit(exitCode));
    EXPECT_EQ(historyOf(*folder), historyFile(programs[0] + "\r\n" + programs[1],
                                              u8"«\u00A0R&amp;D\u00A0» – — ™", workingDir));
}

// Files that an older version and this one wrote in turn: UTF-8 entries and
// legacy entries side by side, or a legacy file that starts with a UTF-8
// byte-order mark. Every entry loads, each as its own kind, and the file is
// saved as UTF-8 (without a mark).
struct MixedFileCase {
    const char* name;
    std::string file;
    std::vector<std::string> programs;
    std::string params;
    std::string workingDir;
};

class MixedHistory : public testing::TestWithParam<MixedFileCase> {};

TEST_P(MixedHistory, LoadsEveryEntryAndIsSavedAsUtf8) {
    const MixedFileCase& c = GetParam();
    auto folder = std::make_shared<TestFolder>();
    folder->writeFile("tvr.xml", c.file);
    TovarunSession session(folder);
    EXPECT_EQ(session.items(Control::Program), c.programs);
    EXPECT_EQ(session.items(Control::Parameters), std::vector<std::string>{c.params});
    EXPECT_EQ(session.items(Control::WorkingDir), std::vector<std::string>{c.workingDir});
    session.clickLater(Control::Cancel);
    DWORD exitCode = 1;
    ASSERT_TRUE(session.waitForExit(exitCode));
    EXPECT_EQ(historyOf(*folder),
              historyFile(c.programs[0] + "\r\n" + c.programs[1], c.params, c.workingDir));
}

INSTANTIATE_TEST_SUITE_P(
    Files, MixedHistory,
    testing::Values(MixedFileCase{"Utf8AndLegacyEntries",
                                  historyFile("C:\\Caf\xC3\xA9\\a.exe\r\nC:\\Caf\xE9\\b.exe",
                                              "\xE4\xB8\xAD\xE6\x96\x87", "E:\\\xDF\xFF"),
                                  {u8"C:\\Café\\a.exe", u8"C:\\Café\\b.exe"},
                                  u8"中文",
                                  u8"E:\\ßÿ"},
                    MixedFileCase{"MarkedLegacyFile",
                                  "\xEF\xBB\xBF" + historyFile("C:\\Caf\xE9\\a.exe\r\nD:\\\xC6.exe",
                                                               "\xAB x \xBB", "E:\\\xDF"),
                                  {u8"C:\\Café\\a.exe", u8"D:\\Æ.exe"},
                                  u8"« x »",
                                  u8"E:\\ß"}),
    CaseName());

// COM for one test thread.
struct ComScope {
    ComScope() { CoInitialize(nullptr); }
    ~ComScope() { CoUninitialize(); }
};

std::string specialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return utf8(path);
}

// The target of a shortcut file, read through the link object's wide side;
// empty when the file cannot be read as a shortcut.
std::string shortcutTarget(const std::string& path) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return std::string();
    std::string target;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        wchar_t text[MAX_PATH] = {};
        if (SUCCEEDED(file->Load(utf16(path).c_str(), STGM_READ)) &&
            SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH)))
            target = utf8(text);
        file->Release();
    }
    link->Release();
    return target;
}

TEST(UnicodeShell, VerbAndShortcutsPointIntoTheFolder) {
    VerbGuard guard;
    auto folder = std::make_shared<TestFolder>(" " + kFolderName);
    const std::string exe = folder->copyIn(TOVARUN_EXE_PATH, "tovarun.exe");
    {
        AppProcess install(exe, quoteArgument(exe) + " /install", folder->path());
        DWORD exitCode = 1;
        ASSERT_TRUE(install.waitForExit(kStartTimeoutMs, exitCode));
        EXPECT_EQ(exitCode, 0u);
        EXPECT_TRUE(holdsCommandFor(exe));
    }

    ComScope com;
    TovarunSession session(folder);
    const struct {
        const char* item;
        int csidl;
    } shortcuts[] = {{"&Desktop", CSIDL_DESKTOPDIRECTORY}, {"&Send To Menu", CSIDL_SENDTO}};
    for (const auto& shortcut : shortcuts) {
        SCOPED_TRACE(shortcut.item);
        const std::string link = specialFolder(shortcut.csidl) + "\\Tovarun.lnk";
        DeleteFileW(utf16(link).c_str());
        HWND menu = openMainMenu(session, MenuWay::Mouse);
        ASSERT_NE(menu, nullptr);
        HWND submenu = openSubmenu(session, menu, "&Create Shortcut", MenuWay::Mouse);
        ASSERT_NE(submenu, nullptr);
        ASSERT_TRUE(chooseMenuItem(session, submenu, shortcut.item, MenuWay::Mouse));
        std::string target;
        EXPECT_TRUE(waitUntil([&] { return !(target = shortcutTarget(link)).empty(); }))
            << "no shortcut";
        EXPECT_EQ(target, exe);
        DeleteFileW(utf16(link).c_str());
    }
}

// A hundred CJK characters: 300 bytes in UTF-8, more than MAX_PATH, though
// far fewer characters.
std::string longFolderEnding() {
    std::string ending = " ";
    for (int i = 0; i < 100; ++i)
        ending += u8"長";
    return ending;
}

TEST(UnicodeLongPath, TheHistoryAndTheVerbStayBesideTheProgram) {
    VerbGuard guard;
    TestFolder elsewhere;
    auto folder = std::make_shared<TestFolder>(longFolderEnding());
    ASSERT_GT(folder->path().size(), static_cast<size_t>(MAX_PATH));
    const std::string exe = folder->copyIn(TOVARUN_EXE_PATH, "tovarun.exe");
    {
        AppProcess install(exe, quoteArgument(exe) + " /install", elsewhere.path());
        DWORD exitCode = 1;
        ASSERT_TRUE(install.waitForExit(kStartTimeoutMs, exitCode));
        EXPECT_EQ(exitCode, 0u);
        EXPECT_TRUE(holdsCommandFor(exe));
    }
    // Started from another folder: the history is beside the program.
    AppProcess run(exe, quoteArgument(exe), elsewhere.path());
    HWND form = waitForFormWindow(run.id(), "Tovarun", kStartTimeoutMs);
    ASSERT_NE(form, nullptr) << "no main window";
    SendMessageA(findChild(form, "Button", "&Cancel"), BM_CLICK, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(run.waitForExit(kStartTimeoutMs, exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_NE(GetFileAttributesA(folder->file("tvr.xml").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA(elsewhere.file("tvr.xml").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The file name field of the system's file dialog.
constexpr int kFileNameField = 0x47C;

TEST(UnicodePickers, TheFileDialogReturnsTheName) {
    TovarunSession session;
    session.folder().makeFolder(kFolderName);
    const std::string picked =
        session.folder().writeFile(kFolderName + "\\" + kDocumentName, "text");
    for (const auto& button :
         {std::make_pair(24, Control::Program), std::make_pair(50, Control::Parameters)}) {
        SCOPED_TRACE(toString(button.second));
        bringToFront(session.form());
        clickAt(clientToScreen(session.form(), POINT{376 + 12, button.first + 11}));
        HWND dialog = waitForMessageBox(session.process().id(), kStartTimeoutMs);
        ASSERT_NE(dialog, nullptr) << "no file dialog";
        ASSERT_TRUE(SetDlgItemTextA(dialog, kFileNameField, picked.c_str()));
        ASSERT_TRUE(pressMessageBoxButton(dialog, IDOK));
        EXPECT_TRUE(waitUntil([&] { return session.text(button.second) == picked; }))
            << "field holds \"" << session.text(button.second) << "\"";
    }
}

// The pixels that the program field's edit box shows for `text`, read from
// the screen once the edit has painted it.
std::vector<DWORD> fieldPixels(TovarunSession& session, const std::string& text) {
    session.setText(Control::Program, text);
    HWND edit = FindWindowExA(session.control(Control::Program), nullptr, "Edit", nullptr);
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Sleep(200); // the repaint happens in the program's own thread
    RECT area{};
    GetWindowRect(edit, &area);
    Pixels shown(area.right - area.left, area.bottom - area.top);
    captureScreen(area, shown);
    std::vector<DWORD> pixels;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            pixels.push_back(shown.at(x, y));
    return pixels;
}

// A character that no font has is drawn as the same empty box whatever it
// is; each script must show something else: its own letters.
TEST(UnicodeText, TheFieldShowsGreekAndCjkAsLettersNotBoxes) {
    TovarunSession session;
    bringToFront(session.form());
    const std::vector<DWORD> empty = fieldPixels(session, "");
    // U+0378 and U+0379 are unassigned: every font lacks them.
    const std::vector<DWORD> boxes = fieldPixels(session, u8"͸͹͸");
    ASSERT_NE(boxes, empty) << "the missing characters drew nothing at all";
    for (const char* letters : {u8"ΩΣΔ", u8"Жзш", u8"中文字"}) {
        SCOPED_TRACE(letters);
        const std::vector<DWORD> shown = fieldPixels(session, letters);
        EXPECT_NE(shown, empty) << "nothing drawn";
        EXPECT_NE(shown, boxes) << "drawn as boxes";
    }
}

// A folder on the Desktop, the root of the folder picker's tree, named so
// that it comes last there; removed again at the end.
class DesktopFolder {
  public:
    explicit DesktopFolder(const std::string& name)
        : path_(specialFolder(CSIDL_DESKTOPDIRECTORY) + "\\" + name) {
        CreateDirectoryW(utf16(path_).c_str(), nullptr);
    }
    ~DesktopFolder() { RemoveDirectoryW(utf16(path_).c_str()); }
    DesktopFolder(const DesktopFolder&) = delete;
    DesktopFolder& operator=(const DesktopFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

TEST(UnicodePickers, TheFolderDialogReturnsTheName) {
    const DesktopFolder folder(u8"😀" + kFolderName);
    TovarunSession session;
    bringToFront(session.form());
    clickAt(clientToScreen(session.form(), POINT{376 + 12, 76 + 11}));
    HWND dialog = waitForMessageBox(session.process().id(), kStartTimeoutMs);
    ASSERT_NE(dialog, nullptr) << "no folder dialog";
    // The tree opens with the Desktop's items shown; End selects the last.
    HWND tree = FindWindowExA(dialog, nullptr, "SysTreeView32", nullptr);
    ASSERT_NE(tree, nullptr);
    bringToFront(dialog);
    clickAt(centreOf(tree));
    pressKey(VK_END);
    ASSERT_TRUE(pressMessageBoxButton(dialog, IDOK));
    EXPECT_TRUE(waitUntil([&] { return session.text(Control::WorkingDir) == folder.path(); }))
        << "field holds \"" << session.text(Control::WorkingDir) << "\"";
}

} // namespace
} // namespace ui
