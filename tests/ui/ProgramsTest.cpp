// Programs by name: the program field offers what the Start menus, App Paths
// and the PATH hold, between its history's rows, and taking one fills the
// fields. The prefix is shared by the whole run: the shortcuts and the App
// Paths key put in place here are removed at the end of the suite, and the
// PATH goes only into the started program's environment.
#include "Input.h"
#include "LaunchChecks.h"
#include "Poll.h"
#include "Processes.h"
#include "StartMenuFolder.h"
#include "SuggestionDriver.h"
#include "TovarunSession.h"

#include "CaseName.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {
namespace {

const char kAppPathsKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\quillpaint.exe";
const char kRegisteredPaint[] = "C:\\Quill Paint\\qpaint.exe";

// What the suite puts in place: in both Start menus a folder of its own
// (named after this process, so no other run meets it), an App Paths key in
// HKEY_CURRENT_USER whose value is quoted, and a folder for the PATH.
class ProgramPlaces {
  public:
    ProgramPlaces() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const std::string ownName = "Tovarun Test " + std::to_string(GetCurrentProcessId());
        userMenu_ = knownFolderPath(FOLDERID_Programs) + "\\" + ownName;
        allUsersMenu_ = knownFolderPath(FOLDERID_CommonPrograms) + "\\" + ownName;
        SHCreateDirectoryExA(nullptr, (userMenu_ + "\\Quill Suite").c_str(), nullptr);
        SHCreateDirectoryExA(nullptr, allUsersMenu_.c_str(), nullptr);
        writer_ = folder_.copyIn(PROBE_EXE_PATH, "qw.exe");
        workFolder_ = folder_.makeFolder("work");
        pathFolder_ = folder_.makeFolder("bin");
        folder_.writeFile("bin\\quilltool.exe", "");
        folder_.writeFile("bin\\aquill.bat", "");
        folder_.writeFile("bin\\quillnote.txt", ""); // not a program

        // In a subfolder; its name is also in all users' menu, which loses.
        makeShortcut(userMenu_ + "\\Quill Suite\\Quillwright.lnk", writer_, "--from-link two",
                     workFolder_);
        makeShortcut(allUsersMenu_ + "\\Quillwright.lnk", folder_.file("other.exe"));
        makeShortcut(allUsersMenu_ + "\\Uninstall Quillwright.lnk", writer_);
        folder_.writeFile("notes.url", "[InternetShortcut]\r\nURL=http://example.invalid/\r\n");
        CopyFileA(folder_.file("notes.url").c_str(), urlFile().c_str(), FALSE);

        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kAppPathsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr) != ERROR_SUCCESS)
            throw std::runtime_error("cannot write the App Paths key");
        const std::string quoted = std::string("\"") + kRegisteredPaint + "\"";
        RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(quoted.c_str()),
                       static_cast<DWORD>(quoted.size() + 1));
        RegCloseKey(key);
    }
    ~ProgramPlaces() {
        RegDeleteKeyA(HKEY_CURRENT_USER, kAppPathsKey);
        removeTree(userMenu_);
        removeTree(allUsersMenu_);
        CoUninitialize();
    }
    ProgramPlaces(const ProgramPlaces&) = delete;
    ProgramPlaces& operator=(const ProgramPlaces&) = delete;

    std::string writer() const { return writer_; }
    std::string workFolder() const { return workFolder_; }
    std::string urlFile() const { return userMenu_ + "\\Quill Notes.url"; }
    std::string pathProgram() const { return pathFolder_ + "\\quilltool.exe"; }
    std::vector<std::string> environment() const { return pathFirstEnvironment(pathFolder_); }

  private:
    TestFolder folder_;
    std::string userMenu_, allUsersMenu_, writer_, workFolder_, pathFolder_;
};

const Rows kProgramHistory = {"c:\\x\\quillish.exe", "myquill.txt"};
// Typed "quill": the history's strong row, the programs that begin with it
// (a whole word first, then the shorter name), the PATH's after the others,
// the rest of the history, then the program that only holds it.
const Rows kQuillRows = {"c:\\x\\quillish.exe", "Quill Notes", "quillpaint", "Quillwright",
                         "quilltool",           "myquill.txt", "aquill"};
constexpr int kQuillwrightRow = 3;

class Programs : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { places_ = std::make_unique<ProgramPlaces>(); }
    static void TearDownTestSuite() { places_.reset(); }

    // A session whose program field has the history above and, when asked,
    // the parameters field `parameters`.
    std::unique_ptr<TovarunSession> startSession(const Rows& parameters = {}) {
        auto folder = std::make_shared<TestFolder>();
        std::string history = historyFile(Control::Program, kProgramHistory);
        if (!parameters.empty()) {
            const std::string params = historyFile(Control::Parameters, parameters);
            history = history.substr(0, history.find("<params>")) +
                      params.substr(params.find("<params>"));
        }
        folder->writeFile("tvr.xml", history);
        return std::make_unique<TovarunSession>(folder, "", places_->environment());
    }

    static std::unique_ptr<ProgramPlaces> places_;
};

std::unique_ptr<ProgramPlaces> Programs::places_;

TEST_F(Programs, StandBetweenTheHistorysRowsAndAShortcutFillsAllThreeFieldsForOk) {
    auto session = startSession();
    typeInto(*session, Control::Program, "quill");
    ASSERT_EQ(waitForRows(*session, kQuillRows), kQuillRows);
    for (int row = 0; row <= kQuillwrightRow; ++row)
        pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    EXPECT_TRUE(waitForClosed(*session));
    ASSERT_TRUE(session->settleInput()) << "the window is gone: taking the row started it";
    EXPECT_EQ(session->text(Control::Program), places_->writer());
    EXPECT_EQ(session->text(Control::Parameters), "--from-link two");
    EXPECT_EQ(session->text(Control::WorkingDir), places_->workFolder());

    session->clickLater(Control::Ok);
    expectLaunchedAndEnded(*session);
    const auto record = waitForStartRecord(session->probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the shortcut's program did not run";
    EXPECT_EQ(record.at("argc"), "3");
    EXPECT_EQ(record.at("argv[1]"), "--from-link");
    EXPECT_EQ(record.at("argv[2]"), "two");
    EXPECT_EQ(record.at("cwd"), places_->workFolder());
    // The history keeps what the fields held.
    std::string saved;
    ASSERT_TRUE(readWholeFile(session->folder().file("tvr.xml"), saved));
    EXPECT_NE(saved.find("<filename>" + places_->writer() + "\r\nc:\\x\\quillish.exe\r\n"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<params>--from-link two\r\n</params>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<workingdir>" + places_->workFolder() + "\r\n</workingdir>"),
              std::string::npos)
        << saved;
}

struct TakeCase {
    const char* name;
    const char* row;
    std::string (*expectedProgram)(const ProgramPlaces&);
};

class ProgramsTaken : public Programs, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(ProgramsTaken, PutTheirPathIntoTheProgramFieldAndKeepTheOthers) {
    const TakeCase& c = GetParam();
    auto session = startSession();
    session->setText(Control::Parameters, "kept parameters");
    session->setText(Control::WorkingDir, "c:\\kept");
    typeInto(*session, Control::Program, "quill");
    ASSERT_EQ(waitForRows(*session, kQuillRows), kQuillRows);
    const auto row = std::find(kQuillRows.begin(), kQuillRows.end(), c.row) - kQuillRows.begin();
    clickRow(*session, static_cast<int>(row));
    EXPECT_TRUE(waitForClosed(*session));
    EXPECT_EQ(session->text(Control::Program), c.expectedProgram(*places_));
    EXPECT_EQ(session->text(Control::Parameters), "kept parameters");
    EXPECT_EQ(session->text(Control::WorkingDir), "c:\\kept");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ProgramsTaken,
    ::testing::Values(TakeCase{"InternetShortcutItsOwnFile", "Quill Notes",
                               [](const ProgramPlaces& places) { return places.urlFile(); }},
                      TakeCase{"AppPathsTheRegisteredPathUnquoted", "quillpaint",
                               [](const ProgramPlaces&) { return std::string(kRegisteredPaint); }},
                      TakeCase{"PathProgramItsFullPath", "quilltool",
                               [](const ProgramPlaces& places) { return places.pathProgram(); }}),
    CaseName());

TEST_F(Programs, AreOfferedByTheProgramFieldOnly) {
    auto session = startSession({"quill-param"});
    // The programs have arrived once the program field shows them.
    typeInto(*session, Control::Program, "quill");
    ASSERT_EQ(waitForRows(*session, kQuillRows), kQuillRows);
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitForClosed(*session));
    typeInto(*session, Control::Parameters, "quill");
    EXPECT_EQ(waitForRows(*session, {"quill-param"}), Rows{"quill-param"});
    // Shift+Delete on a program row does nothing.
    pressKey(VK_ESCAPE);
    // The others are one letter off the beginning of their names: weak rows.
    const Rows quillwRows = {"Quillwright", "quillpaint", "Quill Notes", "quilltool"};
    typeInto(*session, Control::Program, "quillw");
    ASSERT_EQ(waitForRows(*session, quillwRows), quillwRows);
    pressKey(VK_DOWN);
    {
        HeldKeys shift({VK_SHIFT});
        pressKey(VK_DELETE);
    }
    // Closed first: four rows with their icons reach over the check box
    // that the barrier clicks.
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(session->settleInput());
    EXPECT_EQ(session->items(Control::Program), kProgramHistory);
    EXPECT_EQ(session->text(Control::Program), "quillw");
}

} // namespace
} // namespace ui
