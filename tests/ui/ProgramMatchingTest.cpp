// The program you mean, first: a Start menu of a dozen shortcuts whose names
// call for each kind of match (the whole name, its beginning, the target's
// file name, initials, glued words, several words, a later word, letters in
// order, a typo, accents), and a program of the PATH; text typed key by key
// into the program field of the real program, and the first rows read from
// the list. The folder in the user's Start menu is removed at the end of
// the suite.
#include "Poll.h"
#include "StartMenuFolder.h"
#include "SuggestionDriver.h"
#include "TovarunSession.h"

#include "CaseName.h"

#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

// A shortcut of the menu: its name, and the file name of what it starts.
struct Shortcut {
    const char* name;
    const char* target;
};

const Shortcut kShortcuts[] = {
    {"Quokka", "quokka1.exe"},
    {"Quokkabird", "qbird.exe"},
    {"Zorb Studio", "zstudio.exe"},
    {"Zorbidian", "zorbi.exe"},
    {"Remote Quasar Link", "qrlink.exe"},
    {"Xylo Jumper Code", "xjcode.exe"},
    {"Xylo Jumper Installer", "xjsetup.exe"},
    {"QuibbleViewer", "qviewer.exe"},
    {"9-Zook File Manager", "zookfm.exe"},
    {"Frimblefox", "frimble.exe"},
    {"Thundermoss", "tmoss.exe"},
    {"Slidewright", "PWRSLD.EXE"},
    {u8"Caf\u00E9 Zumba", "zumba.exe"},
    {"Zarquon Editor", "zarq.exe"},
    {"Vexa Manager", "vexam.exe"},
    {"Vexalot Commander Prompt", "vexcmd.exe"},
};

const char kRenesResume[] = u8"C:\\Users\\Ren\u00E9\\resume.docx";

// The suite's own folder in the user's Start menu (named after this process,
// so that no other run meets it), and a folder for the PATH with a program
// named as one shortcut's target.
class MatchingPlaces {
  public:
    MatchingPlaces() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        menu_ = knownFolderPath(FOLDERID_Programs) + "\\Tovarun Matching " +
                std::to_string(GetCurrentProcessId());
        CreateDirectoryA(menu_.c_str(), nullptr);
        const std::string programs = folder_.makeFolder("programs");
        for (const Shortcut& shortcut : kShortcuts)
            makeShortcut(menu_ + "\\" + shortcut.name + ".lnk", programs + "\\" + shortcut.target);
        pathFolder_ = folder_.makeFolder("bin");
        folder_.writeFile("bin\\zarq.exe", "");
    }
    ~MatchingPlaces() {
        removeTree(menu_);
        CoUninitialize();
    }
    MatchingPlaces(const MatchingPlaces&) = delete;
    MatchingPlaces& operator=(const MatchingPlaces&) = delete;

    std::vector<std::string> environment() const { return pathFirstEnvironment(pathFolder_); }

  private:
    TestFolder folder_;
    std::string menu_, pathFolder_;
};

struct MatchingCase {
    const char* name;
    const char* typed; // letters, digits and blanks, typed key by key
    Rows firstRows;
};

void PrintTo(const MatchingCase& c, std::ostream* out) {
    *out << c.typed;
}

class ProgramMatching : public ::testing::TestWithParam<MatchingCase> {
  protected:
    // One program for every case: the programs are gathered once per run.
    static void SetUpTestSuite() {
        places_ = std::make_unique<MatchingPlaces>();
        auto folder = std::make_shared<TestFolder>();
        folder->writeFile("tvr.xml",
                          historyFile(Control::Program, {"C:\\other.txt", kRenesResume}));
        session_ = std::make_unique<TovarunSession>(folder, "", places_->environment());
    }
    static void TearDownTestSuite() {
        session_.reset();
        places_.reset();
    }

    // Waits until the list's first rows are `expected`; the rows it shows then.
    static Rows waitForFirstRows(const Rows& expected) {
        Rows rows;
        waitUntil([&] {
            HWND list = shownList(*session_);
            rows = list ? rowsOf(list) : Rows();
            return rows.size() >= expected.size() &&
                   Rows(rows.begin(), rows.begin() + expected.size()) == expected;
        });
        return rows;
    }

    static std::unique_ptr<MatchingPlaces> places_;
    static std::unique_ptr<TovarunSession> session_;
};

std::unique_ptr<MatchingPlaces> ProgramMatching::places_;
std::unique_ptr<TovarunSession> ProgramMatching::session_;

TEST_P(ProgramMatching, PutsTheMeantProgramFirst) {
    const MatchingCase& c = GetParam();
    typeInto(*session_, Control::Program, c.typed);
    const Rows rows = waitForFirstRows(c.firstRows);
    ASSERT_GE(rows.size(), c.firstRows.size()) << "typed \"" << c.typed << "\"";
    EXPECT_EQ(Rows(rows.begin(), rows.begin() + c.firstRows.size()), c.firstRows)
        << "typed \"" << c.typed << "\"";
}

const MatchingCase kMatchingCases[] = {
    {"TheWholeNameBeforeALongerOne", "quokka", {"Quokka", "Quokkabird"}},
    {"AWholeWordBeforeABeginning", "zorb", {"Zorb Studio", "Zorbidian"}},
    {"TheTargetsFileName", "qrlink", {"Remote Quasar Link"}},
    {"Initials", "xjc", {"Xylo Jumper Code"}},
    {"InitialsOfGluedWords", "qv", {"QuibbleViewer"}},
    {"GluedBeginnings", "xyjuin", {"Xylo Jumper Installer"}},
    {"SeveralWordsSkippingOne", "xylo inst", {"Xylo Jumper Installer"}},
    {"EachWordItsOwnWord", "vex man", {"Vexa Manager", "Vexalot Commander Prompt"}},
    {"ALaterWord", "jumper code", {"Xylo Jumper Code"}},
    {"DigitsBeforeLetters", "9zook", {"9-Zook File Manager"}},
    {"DigitsAndInitials", "9zfm", {"9-Zook File Manager"}},
    {"LettersInOrder", "ffx", {"Frimblefox"}},
    {"LettersInOrderOfTheTarget", "pwsld", {"Slidewright"}},
    {"NeighboursSwapped", "thundermsos", {"Thundermoss"}},
    {"WithoutTheAccent", "cafe zumba", {u8"Caf\u00E9 Zumba"}},
    {"TheStartMenusBeforeThePaths", "zarq", {"Zarquon Editor", "zarq"}},
    {"AHistoryEntryWithoutItsAccent", "rene resume", {kRenesResume}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ProgramMatching, ::testing::ValuesIn(kMatchingCases), CaseName());

} // namespace
} // namespace ui
