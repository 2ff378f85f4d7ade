// The program in the shell: the "/install" and "/uninstall" switches, the
// shortcuts on the Desktop, in Send To and in the Start menu, the key that
// the shortcuts carry, and starting the program the way the Explorer verb and
// the Send To shortcut do.
#include "ClassesRoot.h"
#include "Input.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "PopupMenu.h"
#include "SecondWindows.h"
#include "TestFolder.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace ui {
namespace {

// True for a folder as well, since it only asks whether the path has attributes.
bool fileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Cuts before the last backslash: "C:\a\b.exe" gives "C:\a". A path without one comes back whole,
// because find_last_of then gives npos.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('\\'));
}

// A run of the program with a switch, watched for windows until it ends.
struct SwitchRun {
    bool ended = false;
    // Holds this value until a real exit code is read, so a run that never ended cannot pass for a
    // success with 0.
    DWORD exitCode = 0xFFFF;
    bool windowShown = false;
};

// Polls until the process ends or kStartTimeoutMs has passed and looks for visible windows on each
// poll. A window is therefore noticed only if it is up during one of the polls.
SwitchRun runSwitch(const std::string& exe, const std::string& arguments) {
    AppProcess process(exe, quoteArgument(exe) + " " + arguments, folderOf(exe));
    SwitchRun run;
    run.ended = waitUntil(
        [&] {
            // Once true it stays true, so a window that closes again before the program ends still
            // counts. The look comes before the check for the end, so even the last poll includes
            // one.
            run.windowShown = run.windowShown || !visibleTopLevelWindows(process.id()).empty();
            return process.hasEnded();
        },
        kStartTimeoutMs);
    // The process has already ended here, so a timeout of 0 is enough to fetch its code.
    if (run.ended)
        process.waitForExit(0, run.exitCode);
    return run;
}

// ASSERT_TRUE returns only from this helper, not from the test that calls it: after a run that did
// not end, the test goes on with its own checks.
void expectSilentSuccess(const SwitchRun& run) {
    ASSERT_TRUE(run.ended) << "the program did not end";
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(run.windowShown);
}

// Answers a message box as a user does, with Enter; true once it is gone.
bool answerWithEnter(HWND box) {
    // The key press goes to whichever window is in front, so the box has to come forward before
    // Enter is sent.
    bringToFront(box);
    pressKey(VK_RETURN);
    // A box that is hidden but not yet destroyed counts as gone, too.
    return waitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); });
}

// Installs from two copies in turn without an uninstall between them, so the second round shows
// that an existing command is replaced by one for the new copy. The blanks in the first folder's
// name make the quotes around the path matter.
TEST(Switches, InstallWritesTheQuotedCommandAndAnotherCopyRepointsIt) {
    VerbGuard guard;
    TestFolder folder;
    for (const char* copy : {"first copy with blanks", "second copy"}) {
        SCOPED_TRACE(copy);
        folder.makeFolder(copy);
        const std::string exe =
            folder.copyIn(TOVARUN_EXE_PATH, std::string(copy) + "\\tovarun.exe");
        expectSilentSuccess(runSwitch(exe, "/install"));
        EXPECT_TRUE(holdsCommandFor(exe));
        // Where the machine's classes take it, the user's get nothing.
        EXPECT_FALSE(classesKeyExists(kShellKey, Classes::User));
        EXPECT_FALSE(fileExists(folder.file(std::string(copy) + "\\tvr.xml")))
            << "the switch touched the history";
    }
}

TEST(Switches, WhereTheMachinesClassesRefuseTheVerbGoesToTheUsersSilently) {
    VerbGuard guard;
    // Windows refuses an ordinary subkey below a volatile registry key, so the verb cannot be
    // created in the machine's classes, whatever rights the test runs with. The program then has
    // to fall back to the user's classes without showing a window.
    ASSERT_TRUE(guard.makeShellKeyVolatile(Classes::Machine));
    TestFolder folder;
    for (const char* copy : {"first copy with blanks", "second copy"}) {
        SCOPED_TRACE(copy);
        folder.makeFolder(copy);
        const std::string exe =
            folder.copyIn(TOVARUN_EXE_PATH, std::string(copy) + "\\tovarun.exe");
        expectSilentSuccess(runSwitch(exe, "/install"));
        EXPECT_TRUE(holdsCommandFor(exe, Classes::User));
        EXPECT_FALSE(classesKeyExists(kVerbKey, Classes::Machine));
    }
    // The machine's shell key is still volatile here, so the uninstall has to remove the user's
    // verb and end silently although the machine's classes hold none.
    expectSilentSuccess(runSwitch(folder.file("second copy\\tovarun.exe"), "/uninstall"));
    EXPECT_FALSE(classesKeyExists(kVerbKey, Classes::User));
}

struct PlacesCase {
    const char* what;
    bool inMachine;
    bool inUser;
    bool volatileShellKeys; // neither place could take a verb
};

// Covers the verb in one place, in both and in neither. The run has to end with 0 and without a
// window each time, so finding nothing to remove counts as success.
TEST(Switches, UninstallRemovesTheVerbFromEveryPlaceAndNeverComplains) {
    const PlacesCase cases[] = {
        {"in the machine's classes", true, false, false},
        {"in the user's classes", false, true, false},
        {"in both", true, true, false},
        {"nowhere, and neither place may take one", false, false, true},
    };
    TestFolder folder;
    const std::string exe = folder.copyIn(TOVARUN_EXE_PATH, "tovarun.exe");
    for (const PlacesCase& c : cases) {
        SCOPED_TRACE(c.what);
        VerbGuard guard;
        if (c.volatileShellKeys) {
            ASSERT_TRUE(guard.makeBothShellKeysVolatile());
        }
        // The command written here names a copy in another folder, so the removal must not depend
        // on the verb pointing at the copy that runs.
        for (Classes place : {Classes::Machine, Classes::User})
            if (place == Classes::Machine ? c.inMachine : c.inUser)
                writeDefaultValue(kCommandKey, "\"C:\\Elsewhere\\tovarun.exe\" \"%1\"", place);
        expectSilentSuccess(runSwitch(exe, "/uninstall"));
        EXPECT_FALSE(classesKeyExists(kVerbKey, Classes::Machine));
        EXPECT_FALSE(classesKeyExists(kVerbKey, Classes::User));
    }
}

// A registry key that has subkeys cannot be deleted by a plain delete of that one key, so the
// uninstall has to clear everything below the verb, including keys it did not create. The
// neighbouring verb and the shell key above both have to survive.
TEST(Switches, UninstallRemovesTheVerbWithKeysTheProgramNeverWrote) {
    VerbGuard guard;
    const std::string otherVerb = std::string(kShellKey) + "\\Other verb";
    writeDefaultValue(kCommandKey, "\"C:\\Elsewhere\\tovarun.exe\" \"%1\"");
    writeDefaultValue(std::string(kCommandKey) + "\\deeper\\deepest", "below the command");
    writeDefaultValue(std::string(kVerbKey) + "\\ddeexec", "beside the command");
    writeDefaultValue(otherVerb, "kept");
    TestFolder folder;
    const std::string exe = folder.copyIn(TOVARUN_EXE_PATH, "tovarun.exe");

    // The second run finds nothing to remove and changes nothing.
    for (const char* run : {"installed", "nothing installed"}) {
        SCOPED_TRACE(run);
        expectSilentSuccess(runSwitch(exe, "/uninstall"));
        EXPECT_FALSE(classesKeyExists(kVerbKey));
        EXPECT_TRUE(classesKeyExists(kShellKey));
        DWORD type = 0;
        std::string kept;
        EXPECT_TRUE(readDefaultValue(otherVerb, type, kept));
        // The value is read back with its terminating null, so the expected string is five
        // characters long: the four of "kept" and the null.
        EXPECT_EQ(kept, std::string("kept", 5));
        EXPECT_FALSE(fileExists(folder.file("tvr.xml")));
    }
    // The uninstall has to leave this verb alone, so the test clears away what it wrote itself.
    deleteClassesTree(otherVerb);
}

// For arguments that are no switch, installedAfter equals installedBefore, because opening the
// main window must not touch the verb. A switch may change it: "/uninstall /install" starts with
// the verb in place and ends without it.
struct ArgumentCase {
    const char* arguments;
    bool installedBefore;
    bool isSwitch;
    bool installedAfter;
};

// The match is case-sensitive and covers the whole first argument: "/Install" and "/install2" open
// the main window. Only the first argument counts, so "file.txt /install" installs nothing, and
// "/uninstall /install" uninstalls and ignores the rest.
TEST(Switches, OnlyAnExactFirstArgumentIsASwitch) {
    const ArgumentCase cases[] = {
        {"/install", false, true, true},
        {"\"/install\"", false, true, true}, // the quotes are not part of the argument
        {"/uninstall /install", true, true, false},
        {"/Install", false, false, false},
        {"-install", false, false, false},
        {"/install2", false, false, false},
        {"file.txt /install", false, false, false},
        {"/Uninstall", true, false, true},
    };
    TestFolder folder;
    const std::string exe = folder.copyIn(TOVARUN_EXE_PATH, "tovarun.exe");
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(std::string("arguments: ") + c.arguments);
        VerbGuard guard;
        if (c.installedBefore)
            writeDefaultValue(kCommandKey, "\"C:\\Elsewhere\\tovarun.exe\" \"%1\"");
        if (c.isSwitch) {
            expectSilentSuccess(runSwitch(exe, c.arguments));
        } else {
            // The main window opens as for any other first argument.
            TovarunSession session(c.arguments);
            EXPECT_TRUE(IsWindowVisible(session.form()));
        }
        // The session's block has closed by now, so in both branches the registry is looked at
        // after the program had its chance to change it.
        EXPECT_EQ(classesKeyExists(kVerbKey), c.installedAfter);
    }
}

// With both shell keys volatile, neither place can take the verb. The process is started directly
// and not through runSwitch, which would only wait for an end that cannot come before the box is
// answered.
TEST(Switches, AnInstallThatBothPlacesRefuseShowsTheErrorBoxAndEndsWithOne) {
    VerbGuard guard;
    ASSERT_TRUE(guard.makeBothShellKeysVolatile());
    TestFolder folder;
    const std::string exe = folder.copyIn(TOVARUN_EXE_PATH, "tovarun.exe");
    AppProcess process(exe, quoteArgument(exe) + " /install", folder.path());

    HWND box = waitForMessageBox(process.id(), kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << "no error box";
    const MessageBoxContent content = readMessageBox(box);
    EXPECT_EQ(content.text, "Failed to set data for ''");
    EXPECT_EQ(content.caption, "Tovarun");
    EXPECT_EQ(content.icon, BoxIcon::Error) << toString(content.icon);
    EXPECT_EQ(content.buttons, std::vector<std::string>{"OK"});
    // The box has to be the only visible top-level window: a main window behind it would mean that
    // the switch had been treated as an ordinary argument.
    EXPECT_EQ(visibleTopLevelWindows(process.id()), std::vector<HWND>{box}) << "another window";
    EXPECT_FALSE(process.hasEnded()) << "the box did not wait for its answer";
    ASSERT_TRUE(answerWithEnter(box));

    // Starts at 0, which differs from the expected 1, so a code that was not filled in cannot pass
    // the check below.
    DWORD exitCode = 0;
    ASSERT_TRUE(process.waitForExit(kStartTimeoutMs, exitCode));
    EXPECT_EQ(exitCode, 1u);
    EXPECT_FALSE(classesKeyExists(kVerbKey, Classes::Machine));
    EXPECT_FALSE(classesKeyExists(kVerbKey, Classes::User));
    EXPECT_FALSE(fileExists(folder.file("tvr.xml")));
}

// Compared character by character with the text of the box, so the two blanks after the first full
// stop count.
constexpr char kNotRemovedText[] = "The context menu entry could not be removed.  Run Tovarun "
                                   "as an administrator to remove it.";

// On Windows the machine's classes keep the verb for a user who may not change
// them; here a key below the verb that no delete can remove does the same.
TEST(Switches, AnUninstallThatLeavesTheVerbInPlaceSaysSoAndEndsWithOne) {
    // In the second round the user's classes hold a copy that can be removed. The uninstall has to
    // take that one out although the machine's verb stays, and it still has to report the failure
    // and end with 1.
    for (bool alsoInUsersClasses : {false, true}) {
        SCOPED_TRACE(alsoInUsersClasses ? "a removable copy in the user's classes too"
                                        : "in the machine's classes only");
        VerbGuard guard;
        ASSERT_TRUE(guard.installUndeletableVerb(Classes::Machine));
        if (alsoInUsersClasses)
            writeDefaultValue(kCommandKey, "\"C:\\Elsewhere\\tovarun.exe\" \"%1\"", Classes::User);
        TestFolder folder;
        const std::string exe = folder.copyIn(TOVARUN_EXE_PATH, "tovarun.exe");
        AppProcess process(exe, quoteArgument(exe) + " /uninstall", folder.path());

        HWND box = waitForMessageBox(process.id(), kStartTimeoutMs);
        ASSERT_NE(box, nullptr) << "no box";
        const MessageBoxContent content = readMessageBox(box);
        EXPECT_EQ(content.text, kNotRemovedText);
        EXPECT_EQ(content.caption, "Tovarun");
        EXPECT_EQ(content.icon, BoxIcon::Information) << toString(content.icon);
        EXPECT_EQ(content.buttons, std::vector<std::string>{"OK"});
        EXPECT_EQ(visibleTopLevelWindows(process.id()), std::vector<HWND>{box}) << "another window";
        ASSERT_TRUE(answerWithEnter(box));

        DWORD exitCode = 0;
        ASSERT_TRUE(process.waitForExit(kStartTimeoutMs, exitCode));
        EXPECT_EQ(exitCode, 1u);
        EXPECT_TRUE(classesKeyExists(kVerbKey, Classes::Machine));
        EXPECT_FALSE(classesKeyExists(kVerbKey, Classes::User)) << "the removable copy stayed";
        EXPECT_FALSE(fileExists(folder.file("tvr.xml")));
    }
}

// COM for one test thread.
struct ComScope {
    // Puts the thread into a single-threaded apartment, which the shell's link objects expect. The
    // helpers below release their objects before they return, so none is left when the destructor
    // closes COM.
    ComScope() { CoInitialize(nullptr); }
    ~ComScope() { CoUninitialize(); }
};

// The buffer starts out zeroed and the result of the call is not passed on, so a folder that
// cannot be found shows up as an empty string.
std::string specialFolder(int csidl) {
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// Converts from the ANSI code page, since the tests keep their paths as narrow strings while
// IPersistFile and IShellLinkW take wide ones.
std::wstring widen(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    // With a source length of -1 the returned count includes the terminating null: "abc" gives 4
    // and is cut to 3. A failed conversion returns 0 and leaves an empty string.
    wide.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return wide;
}

// What a shortcut file says, read back through the shell's link object.
struct ShortcutContent {
    std::string target;
    std::string description;
};

// The show command as the file stores it. The link object reports every
// value but 3 and 7 as 1 (SW_SHOWNORMAL) when it reads a file, as the format
// tells readers to, so the stored 5 (SW_SHOW) is read from the header itself.
DWORD storedShowCommand(const std::string& path) {
    // The fields before it take 60 bytes: size 4, class id 16, flags 4, attributes 4, three times
    // 24, file size 4 and icon index 4.
    constexpr size_t kShowCommandOffset = 0x3C; // in the 76-byte header
    std::string bytes;
    // The value ends at byte 64, so a shorter file counts as unreadable. 0xFFFFFFFF is none of the
    // show commands that the tests expect, so their comparison then fails.
    if (!readWholeFile(path, bytes) || bytes.size() < kShowCommandOffset + 4)
        return 0xFFFFFFFF;
    DWORD value = 0;
    // Copied byte by byte, because the string's buffer gives no promise of DWORD alignment at that
    // offset.
    memcpy(&value, bytes.data() + kShowCommandOffset, sizeof value);
    return value;
}

// Reads `path` into `content`, or, with `newDescription`, rewrites its
// description. False when the file cannot be read as a shortcut.
bool accessShortcut(const std::string& path, ShortcutContent& content,
                    const char* newDescription = nullptr) {
    // Loads the file into a new link object on each call, so what it reports comes from the disk
    // and not from an earlier read. That lets callers poll with it until the program has written
    // the file.
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return false;
    // Stays null when the interface cannot be had, which the release at the end checks for.
    IPersistFile* file = nullptr;
    bool read =
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(widen(path).c_str(), STGM_READ));
    if (read) {
        char text[MAX_PATH] = {};
        // The raw path is the one stored in the file, with environment variables left unexpanded,
        // so it can be compared with the text that was written.
        link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
        // Copied out at once, because GetDescription reuses the same buffer.
        content.target = text;
        link->GetDescription(text, MAX_PATH);
        content.description = text;
        if (newDescription) {
            // `content` was filled in before this, so it keeps the old description and only the
            // file gets the new one. From here the result says whether the file was saved.
            link->SetDescription(newDescription);
            read = SUCCEEDED(file->Save(widen(path).c_str(), TRUE));
        }
    }
    if (file)
        file->Release();
    link->Release();
    return read;
}

// The files "Tovarun*.lnk" of a folder.
int countShortcuts(const std::string& folder) {
    // The star also matches a name such as "Tovarun (2).lnk", so a second file made beside the
    // first, instead of a replacement, raises the count.
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\Tovarun*.lnk").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    // FindFirstFileA has already delivered the first match, so it is counted before the next one
    // is asked for.
    do
        ++count;
    while (FindNextFileA(search, &entry));
    FindClose(search);
    return count;
}

// Chooses an item of the "&Create Shortcut" submenu.
::testing::AssertionResult chooseShortcutItem(TovarunSession& session, const char* item,
                                              MenuWay way) {
    // Opens the menu from the start on each call, and a step that fails skips the ones after it.
    // Success means only that the item was chosen: the shortcut may be written later, so callers
    // wait for the file or settle the input first.
    HWND menu = openMainMenu(session, way);
    HWND submenu = menu ? openSubmenu(session, menu, "&Create Shortcut", way) : nullptr;
    if (!submenu || !chooseMenuItem(session, submenu, item, way))
        return ::testing::AssertionFailure() << "could not choose " << item;
    return ::testing::AssertionSuccess();
}

struct ShortcutCase {
    const char* item;
    int csidl;
    MenuWay way;
};

// Each item is chosen twice. The first choice has to create the link in its folder, and the second
// has to replace it, which a description planted in between makes visible. The count at the end
// shows that no further file appeared beside it.
TEST(Shortcuts, EachItemWritesOneLinkToTheProgramAndRewritesIt) {
    const ShortcutCase cases[] = {{"&Desktop", CSIDL_DESKTOPDIRECTORY, MenuWay::Mouse},
                                  {"&Send To Menu", CSIDL_SENDTO, MenuWay::Keyboard},
                                  {"Start &Menu", CSIDL_PROGRAMS, MenuWay::Keyboard}};
    ComScope com;
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.item);
        const std::string folder = specialFolder(c.csidl);
        ASSERT_FALSE(folder.empty());
        const std::string link = folder + "\\Tovarun.lnk";
        // A link left behind by an earlier run would satisfy the wait below before the program had
        // written anything.
        DeleteFileA(link.c_str());
        TovarunSession session;

        ASSERT_TRUE(chooseShortcutItem(session, c.item, c.way));
        ShortcutContent content;
        // The program writes the file in its own process some time after the choice, so this polls
        // until the link can be loaded.
        ASSERT_TRUE(waitUntil([&] { return accessShortcut(link, content); })) << "no shortcut";
        EXPECT_EQ(content.target, session.folder().file("tovarun.exe"));
        EXPECT_EQ(content.description, "Meldane Tovarun");
        EXPECT_EQ(storedShowCommand(link), static_cast<DWORD>(SW_SHOW));

        // A second choice replaces the file: its stale description goes.
        ASSERT_TRUE(accessShortcut(link, content, "stale"));
        ASSERT_TRUE(chooseShortcutItem(session, c.item, c.way));
        // The file is there all along, so its presence proves nothing here. Only the return of the
        // program's own description shows the rewrite.
        EXPECT_TRUE(waitUntil([&] {
            return accessShortcut(link, content) && content.description == "Meldane Tovarun";
        })) << "the shortcut was not rewritten";
        EXPECT_EQ(countShortcuts(folder), 1);
        EXPECT_TRUE(session.settleInput());
        DeleteFileA(link.c_str());
    }
}

// A folder with the link's own name stands in the way, so saving a file at that path has to fail.
// The program is expected to take this quietly: no box, no exit, and the folder still there.
TEST(Shortcuts, AFolderThatCannotTakeTheLinkShowsNothing) {
    const std::string blocked = specialFolder(CSIDL_DESKTOPDIRECTORY) + "\\Tovarun.lnk";
    DeleteFileA(blocked.c_str());
    ASSERT_TRUE(CreateDirectoryA(blocked.c_str(), nullptr)) << "cannot block the shortcut";
    TovarunSession session;
    EXPECT_TRUE(chooseShortcutItem(session, "&Desktop", MenuWay::Mouse));
    // Once input after the click is handled, the click's work is done.
    EXPECT_TRUE(session.settleInput()) << "the window stopped answering";
    // "#32770" is the window class that Windows gives its standard dialogs, message boxes
    // included.
    EXPECT_EQ(findTopLevel(session.process().id(), "#32770"), nullptr) << "a box appeared";
    EXPECT_TRUE(GetFileAttributesA(blocked.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(session.process().hasEnded());
    RemoveDirectoryA(blocked.c_str());
}

// The text of the program field of a main window of another process.
std::string programFieldText(HWND form) {
    // Another process's controls can be found only as windows, so the program field is taken to be
    // the combo box that stands highest in the form. Without one, the text returned matches no
    // path and names the reason in the test's output.
    std::vector<HWND> combos;
    for (HWND child : childWindows(form))
        if (lstrcmpiA(windowClass(child).c_str(), "ComboBox") == 0)
            combos.push_back(child);
    if (combos.empty())
        return "<no combo box>";
    // Compares the top edges within the parent: of two boxes at 20 and 60, the one at 20 is read.
    return windowText(*std::min_element(combos.begin(), combos.end(), [](HWND a, HWND b) {
        return boundsInParent(a).top < boundsInParent(b).top;
    }));
}

// Installs the verb, reads its command back from the registry and starts that command with a
// file's path filled in. Both the program's and the file's folders have blanks in their names, so
// a missing pair of quotes would split a path into several arguments.
TEST(ShellStart, TheVerbsCommandPutsTheWholeClickedPathIntoTheProgramField) {
    VerbGuard guard;
    TestFolder folder;
    folder.makeFolder("program folder");
    const std::string exe = folder.copyIn(TOVARUN_EXE_PATH, "program folder\\tovarun.exe");
    folder.makeFolder("documents with blanks");
    const std::string clicked = folder.writeFile("documents with blanks\\a letter.txt", "text");
    expectSilentSuccess(runSwitch(exe, "/install"));

    // The shell puts the clicked file's path in place of %1.
    DWORD type = 0;
    std::string command;
    ASSERT_TRUE(readDefaultValue(kCommandKey, type, command));
    // The value is read with its terminating null. Cutting there leaves only the command's text to
    // edit and to start.
    command.resize(command.find('\0'));
    const size_t placeholder = command.find("%1");
    ASSERT_NE(placeholder, std::string::npos);
    // Only the two characters of %1 are replaced. The quotes around them belong to the stored
    // command and now enclose the clicked path.
    command.replace(placeholder, 2, clicked);
    AppProcess started(exe, command, folder.path());
    HWND form = waitForFormWindow(started.id(), "Tovarun", kStartTimeoutMs);
    ASSERT_NE(form, nullptr) << "no window for: " << command;
    EXPECT_EQ(programFieldText(form), clicked);
}

// Called by EnumWindows for each top-level window, with `list` carrying the vector's address. A
// process with several windows is entered several times, which does no harm because the search
// stops at the first match. Returning TRUE keeps the enumeration going.
BOOL CALLBACK collectProcessIds(HWND window, LPARAM list) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    reinterpret_cast<std::vector<DWORD>*>(list)->push_back(owner);
    return TRUE;
}

// The main window of another copy of the program than `known`'s, started
// by the shell (which gives no handle of what a shortcut starts).
HWND waitForAnotherCopy(DWORD known, DWORD& pid) {
    // The windows are listed anew on each poll, since the other copy shows up at some later time.
    // `known` is passed over because its own main window has the same title. `pid` is set only on
    // success, so after a timeout it keeps the caller's value and the result is null.
    HWND found = nullptr;
    waitUntil([&] {
        std::vector<DWORD> pids;
        EnumWindows(collectProcessIds, reinterpret_cast<LPARAM>(&pids));
        for (DWORD candidate : pids)
            if (candidate != known && (found = findFormWindow(candidate, "Tovarun"))) {
                pid = candidate;
                return true;
            }
        return false;
    });
    return found;
}

// Ends a process at the end of the test.
struct EndAtExit {
    // Remains 0 when no copy was found. OpenProcess refuses that id, so the destructor then does
    // nothing.
    DWORD pid = 0;
    ~EndAtExit() {
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
            TerminateProcess(process, 0xDEAD);
            // TerminateProcess returns before the process is really gone, so this waits up to five
            // seconds for it. Until then Windows keeps its exe file locked.
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }
};

// Has the program write its Send To shortcut, then opens that file through the shell with a path
// as the argument. The copy that this starts is a separate process from the session's, and it is
// the one whose field is checked.
TEST(ShellStart, SendingAFileThroughTheShortcutPutsItsPathIntoTheProgramField) {
    ComScope com;
    const std::string link = specialFolder(CSIDL_SENDTO) + "\\Tovarun.lnk";
    DeleteFileA(link.c_str());
    TovarunSession session;
    ASSERT_TRUE(chooseShortcutItem(session, "&Send To Menu", MenuWay::Mouse));
    ASSERT_TRUE(waitUntil([&] { return fileExists(link); })) << "no shortcut";
    const std::string sent = session.folder().writeFile("a sent file.txt", "text");

    // Send To starts the shortcut's target with the file's quoted path.
    const std::string parameters = quoteArgument(sent);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", link.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL));
    // ShellExecuteA reports success with a value above 32; smaller ones are error codes.
    ASSERT_GT(result, 32) << "the shell could not start the shortcut";
    // Declared before the next assertion, so the copy is ended even when that one fails. Being
    // younger than the session, it is destroyed first, and the copy no longer runs from the
    // session's folder when the session goes.
    EndAtExit started;
    HWND form = waitForAnotherCopy(session.process().id(), started.pid);
    ASSERT_NE(form, nullptr) << "the shortcut started no window";
    EXPECT_EQ(programFieldText(form), sent);
    DeleteFileA(link.c_str());
}

// --- The key that the shortcuts carry

constexpr WORD kCtrlAlt = HOTKEYF_CONTROL | HOTKEYF_ALT;
constexpr WORD kCtrlShift = HOTKEYF_CONTROL | HOTKEYF_SHIFT;

// Builds the layout shared by the hot-key control and the shell's link object: the key in the low
// byte, the modifiers in the high byte. For hotKey('R', kCtrlAlt), control 2 and alt 4 make 6, and
// R is 0x52, which gives 0x0652.
constexpr WORD hotKey(char key, WORD modifiers) {
    return static_cast<WORD>(static_cast<BYTE>(key) | modifiers << 8);
}

// What a test places as a shortcut of the user's own: another target, comment
// and show command, which a new key must leave as they are.
constexpr char kOwnTarget[] = "C:\\Elsewhere\\tovarun.exe";
constexpr char kOwnComment[] = "placed by the test";
// Its value is 7, while the program's own shortcuts store 5, so a file written over from scratch
// would show.
constexpr DWORD kOwnShowCommand = SW_SHOWMINNOACTIVE;

// The key of a shortcut file as the shell's link object reads it; false when
// the file cannot be read as a shortcut.
bool readShortcutKey(const std::string& path, WORD& key) {
    // A missing file also gives false, which the tests use to show that no shortcut was made.
    // `key` then keeps the caller's value. A shortcut without a key reads as true with 0.
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* file = nullptr;
    const bool read =
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(widen(path).c_str(), STGM_READ)) && SUCCEEDED(link->GetHotkey(&key));
    if (file)
        file->Release();
    link->Release();
    return read;
}

// Writes a shortcut of the user's own with the key `key` (0: none).
bool placeOwnShortcut(const std::string& path, WORD key) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* file = nullptr;
    // The setters change only the object in memory. The file comes into being with Save, whose
    // success is what the function reports.
    link->SetPath(widen(kOwnTarget).c_str());
    link->SetDescription(widen(kOwnComment).c_str());
    link->SetShowCmd(kOwnShowCommand);
    link->SetHotkey(key);
    const bool saved =
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Save(widen(path).c_str(), TRUE));
    if (file)
        file->Release();
    link->Release();
    return saved;
}

// The two shortcuts that carry the key, removed at the start and the end of a
// test.
struct KeyShortcuts {
    // The tests declare this before their session, so the last removal runs after the session is
    // gone. Both paths are initialised before the constructor's body, which already needs them.
    const std::string startMenu = specialFolder(CSIDL_PROGRAMS) + "\\Tovarun.lnk";
    const std::string desktop = specialFolder(CSIDL_DESKTOPDIRECTORY) + "\\Tovarun.lnk";
    KeyShortcuts() { removeBoth(); }
    ~KeyShortcuts() { removeBoth(); }
    KeyShortcuts(const KeyShortcuts&) = delete;
    KeyShortcuts& operator=(const KeyShortcuts&) = delete;
    // A file that does not exist only makes the delete fail, which is ignored: either way no
    // shortcut is left.
    void removeBoth() const {
        DeleteFileA(startMenu.c_str());
        DeleteFileA(desktop.c_str());
    }
};

HWND hotKeyField(HWND window) {
    return findChild(window, HOTKEY_CLASSA, "");
}

// The value that the window's hot-key field shows.
WORD fieldValue(HWND window) {
    // The low word has the same layout as hotKey() builds, so the two compare directly. The
    // message carries no pointer and therefore works on a window of another process.
    return LOWORD(SendMessageA(hotKeyField(window), HKM_GETHOTKEY, 0, 0));
}

HWND windowButton(HWND window, const char* caption) {
    return findChild(window, "Button", caption);
}

bool hasClosed(HWND window) {
    // Hidden counts as closed, because a form can disappear from the screen before, or without,
    // being destroyed.
    return !IsWindow(window) || !IsWindowVisible(window);
}

// A key of the user's own in a shortcut (nullopt: no shortcut there).
using PlacedKey = std::optional<WORD>;

struct OfferCase {
    const char* what;
    // WORD{0} places a shortcut that has no key, while nullopt places no shortcut at all; the test
    // has to tell these apart when it reads the files back.
    PlacedKey startMenu;
    PlacedKey desktop;
    WORD offered;
    bool closeWithEscape; // else Cancel is clicked
};

// The Start menu shortcut's key is offered first, then the Desktop one's, then Ctrl+Alt+R; a key
// of 0 counts as none, so the search moves on. Ctrl+Shift+Z is none of the placed or offered keys,
// so if it were written in spite of Cancel or Escape, the files read back would show it.
TEST(ShortcutKey, TheWindowOffersTheShortcutsKeyAndCancelOrEscapeWriteNothing) {
    const WORD startKey = hotKey('S', kCtrlAlt), desktopKey = hotKey('D', kCtrlShift);
    const OfferCase cases[] = {
        {"no shortcuts", std::nullopt, std::nullopt, hotKey('R', kCtrlAlt), true},
        {"a Desktop shortcut with a key", std::nullopt, desktopKey, desktopKey, false},
        {"both with a key", startKey, desktopKey, startKey, true},
        {"the Start menu's without one", WORD{0}, desktopKey, desktopKey, false},
        {"neither with one", WORD{0}, WORD{0}, hotKey('R', kCtrlAlt), true},
    };
    ComScope com;
    KeyShortcuts links;
    // One run of the program serves all cases, while the files change between them. The window
    // therefore has to read the shortcuts each time it opens.
    TovarunSession session;
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.what);
        links.removeBoth();
        if (c.startMenu) {
            ASSERT_TRUE(placeOwnShortcut(links.startMenu, *c.startMenu));
        }
        if (c.desktop) {
            ASSERT_TRUE(placeOwnShortcut(links.desktop, *c.desktop));
        }
        HWND window =
            openShortcutKeyWindow(session, c.closeWithEscape ? MenuWay::Keyboard : MenuWay::Mouse);
        ASSERT_NE(window, nullptr) << "no Shortcut Key window";
        EXPECT_EQ(fieldValue(window), c.offered);

        // A key pressed into the field, then thrown away.
        ASSERT_TRUE(bringToFront(window));
        {
            // The block limits the hold to this one key press. With both keys still down, the
            // Escape below would be Ctrl+Shift+Escape, which Windows takes for itself.
            HeldKeys held({VK_CONTROL, VK_SHIFT});
            pressKey('Z');
        }
        EXPECT_TRUE(waitUntil([&] { return fieldValue(window) == hotKey('Z', kCtrlShift); }))
            << "the field did not take the key";
        if (c.closeWithEscape)
            pressKey(VK_ESCAPE);
        else
            clickAt(centreOf(windowButton(window, "Cancel")));
        ASSERT_TRUE(waitUntil([&] { return hasClosed(window); })) << "the window stayed open";
        // The main window is disabled while the other one is open, and the next case needs it
        // enabled again to reach its menu.
        EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(session.form()) != 0; }));

        const struct {
            const char* which;
            const std::string& path;
            PlacedKey placed;
        } shortcuts[] = {{"Start menu", links.startMenu, c.startMenu},
                         {"Desktop", links.desktop, c.desktop}};
        for (const auto& shortcut : shortcuts) {
            SCOPED_TRACE(shortcut.which);
            // No case places this value, so a key that was not read cannot match by chance.
            WORD key = 0xFFFF;
            // The file has to be readable exactly when the case placed one, which catches a new
            // shortcut as well as a lost one.
            EXPECT_EQ(readShortcutKey(shortcut.path, key), shortcut.placed.has_value());
            if (shortcut.placed) {
                EXPECT_EQ(key, *shortcut.placed);
            }
        }
    }
    EXPECT_TRUE(session.settleInput());
}

// The content of the program's own shortcut, and the key it carries.
void expectProgramShortcut(const std::string& path, const TovarunSession& session, WORD key) {
    // Reads the file once without waiting, so callers must know that the program has finished
    // writing. A failed assertion here leaves only this helper.
    ShortcutContent content;
    ASSERT_TRUE(accessShortcut(path, content)) << "no shortcut";
    EXPECT_EQ(content.target, session.folder().file("tovarun.exe"));
    EXPECT_EQ(content.description, "Meldane Tovarun");
    EXPECT_EQ(storedShowCommand(path), static_cast<DWORD>(SW_SHOW));
    WORD stored = 0xFFFF;
    EXPECT_TRUE(readShortcutKey(path, stored));
    EXPECT_EQ(stored, key);
}

struct KeyStep {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*press)();       // into the field
    bool confirmWithEnter; // else OK is clicked
    // The key expected both in the field before confirming and in the files afterwards; 0 stands
    // for erased.
    WORD written;
};

// The steps build on one another within one session: each opens the window anew and first expects
// the key that the step before has written. Their order therefore matters.
TEST(ShortcutKey, OkWritesTheKeyIntoBothShortcutsAndChangesAndErasesIt) {
    const KeyStep steps[] = {
        {"written",
         [] {
             HeldKeys held({VK_CONTROL, VK_SHIFT});
             pressKey('T');
         },
         true, hotKey('T', kCtrlShift)},
        // Ctrl or Alt with a letter alone would take that shortcut from every
        // other program, and a key alone would fire while typing elsewhere:
        // each comes with Ctrl+Alt.
        {"Ctrl+Q",
         [] {
             HeldKeys held({VK_CONTROL});
             pressKey('Q');
         },
         false, hotKey('Q', kCtrlAlt)},
        {"changed", [] { pressKey('J'); }, false, hotKey('J', kCtrlAlt)},
        {"Alt+Q",
         [] {
             HeldKeys held({VK_MENU});
             pressKey('Q');
         },
         true, hotKey('Q', kCtrlAlt)},
        {"erased", [] { pressKey(VK_BACK); }, true, 0},
    };
    ComScope com;
    // Without a Desktop shortcut none may be made. With one of the user's own, it has to take each
    // new key and keep its target, comment and show command.
    for (bool desktopThere : {false, true}) {
        SCOPED_TRACE(desktopThere ? "with a Desktop shortcut" : "without a Desktop shortcut");
        KeyShortcuts links;
        if (desktopThere) {
            // Placed without a key, so the first window offers Ctrl+Alt+R in both rounds, as
            // `previous` expects.
            ASSERT_TRUE(placeOwnShortcut(links.desktop, 0));
        }
        TovarunSession session;
        WORD previous = hotKey('R', kCtrlAlt);
        for (const KeyStep& step : steps) {
            SCOPED_TRACE(step.what);
            HWND window = openShortcutKeyWindow(session, MenuWay::Keyboard);
            ASSERT_NE(window, nullptr) << "no Shortcut Key window";
            EXPECT_EQ(fieldValue(window), previous) << "not the key read back";
            ASSERT_TRUE(bringToFront(window));
            step.press();
            // The field already shows the completed combination before anything is confirmed: J
            // pressed alone has to read as Ctrl+Alt+J.
            ASSERT_TRUE(waitUntil([&] { return fieldValue(window) == step.written; }))
                << "the field shows " << fieldValue(window);
            if (step.confirmWithEnter)
                pressKey(VK_RETURN);
            else
                clickAt(centreOf(windowButton(window, "&OK")));
            ASSERT_TRUE(waitUntil([&] { return hasClosed(window); })) << "the window stayed open";

            // Checked as soon as the window has closed, without polling, so the program has to
            // write the shortcuts before it closes the window.
            expectProgramShortcut(links.startMenu, session, step.written);
            WORD desktopKey = 0xFFFF;
            EXPECT_EQ(readShortcutKey(links.desktop, desktopKey), desktopThere)
                << "a Desktop shortcut was made";
            if (desktopThere) {
                EXPECT_EQ(desktopKey, step.written);
                ShortcutContent content;
                ASSERT_TRUE(accessShortcut(links.desktop, content));
                EXPECT_EQ(content.target, kOwnTarget);
                EXPECT_EQ(content.description, kOwnComment);
                EXPECT_EQ(storedShowCommand(links.desktop), kOwnShowCommand);
            }
            // After erasing, neither shortcut has a key, and the window would again offer
            // Ctrl+Alt+R.
            previous = step.written == 0 ? hotKey('R', kCtrlAlt) : step.written;
        }
        EXPECT_TRUE(session.settleInput());
    }
}

// Making a shortcut again (after the program's folder moved, say) points it
// at this copy and keeps the key that the user gave it.
TEST(ShortcutKey, MakingTheShortcutAgainKeepsItsKey) {
    ComScope com;
    KeyShortcuts links;
    const struct {
        const char* item;
        const std::string& path;
        MenuWay way;
    } cases[] = {{"&Desktop", links.desktop, MenuWay::Mouse},
                 {"Start &Menu", links.startMenu, MenuWay::Keyboard}};
    TovarunSession session;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const WORD key = hotKey('K', kCtrlAlt);
        ASSERT_TRUE(placeOwnShortcut(c.path, key));
        ASSERT_TRUE(chooseShortcutItem(session, c.item, c.way));
        ShortcutContent content;
        // The placed shortcut can be read from the start, so the wait is for its target to change
        // to this copy.
        ASSERT_TRUE(waitUntil([&] {
            return accessShortcut(c.path, content) &&
                   content.target == session.folder().file("tovarun.exe");
        })) << "the shortcut was not made again";
        // Unlike a change of key, making the shortcut again replaces the user's comment and show
        // command, too; only the key is carried over.
        expectProgramShortcut(c.path, session, key);
    }
    EXPECT_TRUE(session.settleInput());
}

// Setting a key creates a missing Start menu shortcut, but erasing one must not. The Desktop
// shortcut starts with a key, so there is something to erase, and it has to end up with 0.
TEST(ShortcutKey, ErasingTheKeyWithoutAStartMenuShortcutMakesNone) {
    ComScope com;
    KeyShortcuts links;
    ASSERT_TRUE(placeOwnShortcut(links.desktop, hotKey('D', kCtrlAlt)));
    TovarunSession session;
    HWND window = openShortcutKeyWindow(session, MenuWay::Mouse);
    ASSERT_NE(window, nullptr) << "no Shortcut Key window";
    ASSERT_TRUE(bringToFront(window));
    // Delete has to empty the field just as Backspace does in the test of OK.
    pressKey(VK_DELETE);
    ASSERT_TRUE(waitUntil([&] { return fieldValue(window) == 0; }));
    pressKey(VK_RETURN);
    ASSERT_TRUE(waitUntil([&] { return hasClosed(window); })) << "the window stayed open";
    WORD key = 0xFFFF;
    EXPECT_FALSE(readShortcutKey(links.startMenu, key)) << "a Start menu shortcut was made";
    ASSERT_TRUE(readShortcutKey(links.desktop, key));
    EXPECT_EQ(key, 0);
}

// Checks the window's frame, the exact places of its controls and the way round them by keyboard.
// The steps after the layout depend on where the one before left the focus.
TEST(ShortcutKey, OpensModalWithItsLayoutAndEveryPartByKeyboard) {
    ComScope com;
    KeyShortcuts links;
    TovarunSession session;
    HWND window = openShortcutKeyWindow(session, MenuWay::Keyboard);
    ASSERT_NE(window, nullptr) << "no Shortcut Key window";
    EXPECT_FALSE(IsWindowEnabled(session.form())) << "the main window is not disabled";
    // Ownership keeps the window in front of the main window, which together with the disabled
    // main window makes it modal.
    EXPECT_EQ(GetWindow(window, GW_OWNER), session.form());
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    // No sizing border and no minimise or maximise box: the window keeps the size checked below.
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    RECT client;
    GetClientRect(window, &client);
    // A client rectangle starts at 0,0, so its right and bottom edges are the width and the
    // height.
    EXPECT_EQ(client.right, 333);
    EXPECT_EQ(client.bottom, 91);

    HWND field = hotKeyField(window);
    HWND ok = windowButton(window, "&OK");
    HWND cancel = windowButton(window, "Cancel");
    ASSERT_TRUE(field && ok && cancel) << "a control is missing";
    const struct {
        HWND control;
        // Written as left, top, left plus width, top plus height: the field is 165 wide and 21
        // high, so its edges are 60, 24, 225 and 45.
        RECT bounds;
    } controls[] = {{field, {60, 24, 60 + 165, 24 + 21}},
                    {ok, {240, 12, 240 + 81, 12 + 23}},
                    {cancel, {240, 40, 240 + 81, 40 + 23}}};
    for (const auto& expected : controls) {
        const RECT bounds = boundsInParent(expected.control);
        EXPECT_TRUE(EqualRect(&bounds, &expected.bounds)) << windowClass(expected.control);
    }

    // The field has the focus first; Tab goes round the three.
    ASSERT_TRUE(bringToFront(window));
    EXPECT_EQ(focusedControl(window), field);
    for (HWND next : {ok, cancel, field}) {
        pressKey(VK_TAB);
        EXPECT_TRUE(waitUntil([&] { return focusedControl(window) == next; }))
            << "Tab did not reach " << windowText(next);
    }
    // Alt+K, the label's access key, brings the focus back to the field.
    pressKey(VK_TAB);
    // The focus has to have left the field first, or Alt+K could not be seen to bring it back.
    ASSERT_TRUE(waitUntil([&] { return focusedControl(window) == ok; }));
    pressAltKey('K');
    EXPECT_TRUE(waitUntil([&] { return focusedControl(window) == field; }));
    // In the field, Alt+O is a key combination (made Ctrl+Alt+O), not OK's
    // access key.
    pressAltKey('O');
    EXPECT_TRUE(waitUntil([&] { return fieldValue(window) == hotKey('O', kCtrlAlt); }));
    // Once Tab after it is handled, so is Alt+O.
    pressKey(VK_TAB);
    EXPECT_TRUE(waitUntil([&] { return focusedControl(window) == ok; }));
    EXPECT_FALSE(hasClosed(window)) << "Alt+O pressed OK";
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return hasClosed(window); })) << "Escape did not close it";
    WORD key = 0;
    // The field still held Ctrl+Alt+O when Escape was pressed, so a shortcut here would mean that
    // the key was written without OK.
    EXPECT_FALSE(readShortcutKey(links.startMenu, key)) << "Escape wrote a shortcut";
}

} // namespace
} // namespace ui
