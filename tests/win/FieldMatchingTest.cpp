// What a field suggests, as the window asks for it: every field compares its
// texts without accents (the history's, the programs', the folder's and the
// typed one, folded once each), and each row tells where the typed letters
// stand in its text as the list shows it.
#include "TestForms.h"

#include "app/FieldSuggestions.h"
#include "classlib/Application.h"
#include "winsys/WideText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A number in the WM_APP range, which Windows leaves to programs, so no system message can be
// mistaken for an arrival.
constexpr UINT kArrived = WM_APP + 8;

using Rows = std::vector<AnsiString>;
using At = std::vector<uint16_t>;

class FieldMatching : public ::testing::Test {
  protected:
    void SetUp() override {
        Application->Initialize();
        form_ = std::make_unique<testforms::TDpiForm>(nullptr);
        field_ = form_->Combo;
        // Stands in for reading the disk. Folder and name are joined without a separator, so the
        // folder has to come with its trailing backslash: "c:\d\" gives "c:\d\other.txt".
        suggestions_ = std::make_unique<TFieldSuggestions>([](const std::wstring& folder, bool) {
            return std::vector<std::wstring>{folder + L"\u00C9t\u00E9.txt", folder + L"other.txt"};
        });
        // A message-only window is never shown, yet it can take posted messages on the test's
        // thread.
        window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        suggestions_->AnnounceArrivalsTo(window_, kArrived);
    }
    void TearDown() override { DestroyWindow(window_); }

    Rows rank(const std::wstring& typed, const TProgramList* programs = nullptr) {
        field_->SetText(NarrowText(typed));
        return suggestions_->Rank(*field_, TFolderSuggestions::FilesAndFolders, programs);
    }

    // Waits for the folder's entries and ranks again.
    Rows rankWhenListed(const std::wstring& typed) {
        // Called only to have the folder listed; its rows are dropped because the entries arrive
        // later, announced by kArrived.
        rank(typed);
        MSG message{};
        // Polls up to 500 times, 10 ms apart, so about five seconds. Running out of time reports
        // nothing here: the caller's comparison of the rows fails instead.
        for (int i = 0; i < 500 && !PeekMessageW(&message, window_, kArrived, kArrived, PM_REMOVE);
             ++i)
            Sleep(10);
        // Has to come between the announcement and the second ranking, which is meant to see the
        // arrived entries.
        suggestions_->TakeArrivals();
        return rank(typed);
    }

    std::unique_ptr<testforms::TDpiForm> form_;
    // Owned by form_, so it is valid only as long as the form.
    TComboBox* field_ = nullptr;
    std::unique_ptr<TFieldSuggestions> suggestions_;
    HWND window_ = nullptr;
};

TEST_F(FieldMatching, TheHistoryIsMatchedWithoutAccentsAndTellsWhere) {
    const AnsiString resume = NarrowText(L"C:\\Users\\Ren\u00E9\\r\u00E9sum\u00E9.docx");
    field_->Items()->Add("C:\\Users\\other.txt");
    field_->Items()->Add(resume);
    const struct {
        std::wstring typed;
        // Positions count from 0 in the whole path: "René" fills 9 to 12, the backslash at 13 is
        // skipped, and "résumé" fills 14 to 19. The typed space separates two words and matches no
        // position itself.
        At matchedAt;
    } cases[] = {{L"rene resume", {9, 10, 11, 12, 14, 15, 16, 17, 18, 19}},
                 {L"REN\u00C9 R\u00C9SUM", {9, 10, 11, 12, 14, 15, 16, 17, 18}}};
    for (const auto& c : cases) {
        EXPECT_EQ(rank(c.typed), Rows{resume});
        EXPECT_EQ(suggestions_->MatchedAt(0), c.matchedAt);
    }
    EXPECT_EQ(suggestions_->MatchedAt(1), At{}) << "no row there";
}

TEST_F(FieldMatching, AProgramsNameIsMatchedWithoutAccentsAndTellsWhere) {
    TShortcutFile link;
    link.Path = L"C:\\Start\\Caf\u00E9 Studio.lnk";
    link.IsShellLink = true;
    link.Target = L"C:\\Caf\u00E9\\studio.exe";
    const TProgramList programs =
        MergePrograms({ShortcutProgram(TProgramSource::UserStartMenu, link)},
                      [](const std::wstring& text) { return FoldedText(text); });
    EXPECT_EQ(rank(L"cafe st", &programs), Rows{NarrowText(L"Caf\u00E9 Studio")});
    // The space at 4 is left out: "Café" is 0 to 3, and "St" is 5 and 6.
    EXPECT_EQ(suggestions_->MatchedAt(0), (At{0, 1, 2, 3, 5, 6}));
    ASSERT_NE(suggestions_->ProgramOf(0), nullptr);
}

TEST_F(FieldMatching, TheFoldersEntriesAreMatchedWithoutAccents) {
    EXPECT_EQ(rankWhenListed(L"c:\\d\\ete"), Rows{NarrowText(L"c:\\d\\\u00C9t\u00E9.txt")});
    // The typed folder counts as matched too: "c:\d\" is 0 to 4, "Été" is 5 to 7.
    EXPECT_EQ(suggestions_->MatchedAt(0), (At{0, 1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
