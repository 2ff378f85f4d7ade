// Suggestions while typing: each field lists the entries of its own history
// that hold the typed words, ranked, and the program and working-directory
// fields the typed folder's entries after them.
#include "CaseName.h"
#include "HighDpi.h"
#include "Input.h"
#include "LaunchChecks.h"
#include "Poll.h"
#include "Processes.h"
#include "SuggestionDriver.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

// Shift held while Delete is pressed, as a user does.
void pressShiftDelete() {
    HeldKeys shift({VK_SHIFT});
    pressKey(VK_DELETE);
}

// The caret in the field's edit part: start and end of its selection.
std::pair<int, int> editSelection(HWND combo) {
    DWORD start = 0, end = 0;
    SendMessageA(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

// A session whose `field` has the history `entries`.
// Its PATH is an empty folder: the programs that the program field finds by
// name (Wine's own, such as notepad) would stand between the rows that these
// tests rank.
std::unique_ptr<TovarunSession> sessionWith(Control field, const Rows& entries) {
    auto folder = std::make_shared<TestFolder>();
    folder->writeFile("tvr.xml", historyFile(field, entries));
    const std::string noPrograms = folder->makeFolder("no-programs");
    return std::make_unique<TovarunSession>(folder, "",
                                            std::vector<std::string>{"PATH=" + noPrograms});
}

struct OrderCase {
    const char* name;
    Control field;
    Rows history; // most recent first
    const char* typed;
    Rows expected;
};

class SuggestionOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SuggestionOrder, BeginsWithTheTextThenAPartThenTheRestInHistoryOrder) {
    const OrderCase& c = GetParam();
    auto session = sessionWith(c.field, c.history);
    typeInto(*session, c.field, c.typed);
    EXPECT_EQ(waitForRows(*session, c.expected), c.expected);

    // Under the field, at its width.
    HWND popup = suggestionPopup(session->process().id());
    RECT field{}, list{};
    GetWindowRect(session->control(c.field), &field);
    GetWindowRect(popup, &list);
    EXPECT_EQ(list.right - list.left, field.right - field.left);
    EXPECT_EQ(list.left, field.left);
    EXPECT_EQ(list.top, field.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SuggestionOrder,
    ::testing::Values(OrderCase{"Program",
                                Control::Program,
                                {"c:\\tools\\xnote.exe", "c:\\tools\\note.exe", "notes.txt",
                                 "calc.exe", "c:\\my-notebook", "note.exe"},
                                "note",
                                {"notes.txt", "note.exe", "c:\\tools\\note.exe", "c:\\my-notebook",
                                 "c:\\tools\\xnote.exe"}},
                      OrderCase{"ParametersEveryWord",
                                Control::Parameters,
                                {"-v report 2024.txt", "report.txt", "2024 report_draft",
                                 "rep 2024 final"},
                                "rep 2024",
                                {"rep 2024 final", "-v report 2024.txt", "2024 report_draft"}},
                      OrderCase{"WorkingDirIgnoresCase",
                                Control::WorkingDir,
                                {"x:\\attempt", "d:\\Work\\TEMP", "C:\\Temp", "c:\\windows"},
                                "temp",
                                {"d:\\Work\\TEMP", "C:\\Temp", "x:\\attempt"}}),
    CaseName());

struct FolderCase {
    const char* name;
    Control field;
    Rows history; // names in the folder "sub" of the session's folder
    Rows expected;
};

class SuggestionFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SuggestionFolder, EntriesFollowTheHistorysOnceEach) {
    const FolderCase& c = GetParam();
    auto folder = std::make_shared<TestFolder>();
    const std::string sub = folder->makeFolder("sub") + "\\";
    folder->writeFile("sub\\alpha.txt", "x");
    folder->writeFile("sub\\beta.txt", "x");
    folder->makeFolder("sub\\alps");
    const auto inSub = [&sub](const Rows& names) {
        Rows paths;
        for (const std::string& name : names)
            paths.push_back(sub + name);
        return paths;
    };
    folder->writeFile("tvr.xml", historyFile(c.field, inSub(c.history)));
    TovarunSession session(folder);
    typeInto(session, c.field, "al", sub);
    const Rows expected = inSub(c.expected);
    EXPECT_EQ(waitForRows(session, expected), expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, SuggestionFolder,
                         ::testing::Values(FolderCase{"ProgramFilesAndFolders",
                                                      Control::Program,
                                                      {"alright.exe", "ALPHA.txt", "other.exe"},
                                                      {"alright.exe", "ALPHA.txt", "alps"}},
                                           FolderCase{"WorkingDirFoldersOnly",
                                                      Control::WorkingDir,
                                                      {"alright"},
                                                      {"alright", "alps"}}),
                         CaseName());

const Rows kNotes = {"notes.txt", "note.exe", "other.exe"};

TEST(Suggestions, EnterTakesTheHighlightedEntryAndStartsNothing) {
    auto session = sessionWith(Control::Program, kNotes);
    typeInto(*session, Control::Program, "not");
    ASSERT_EQ(waitForRows(*session, {"notes.txt", "note.exe"}), (Rows{"notes.txt", "note.exe"}));
    pressKey(VK_DOWN);
    pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    EXPECT_TRUE(waitForClosed(*session));
    ASSERT_TRUE(session->settleInput()) << "the window is gone: Enter pressed OK";
    EXPECT_EQ(session->text(Control::Program), "note.exe");
    EXPECT_EQ(editSelection(session->control(Control::Program)), std::make_pair(8, 8))
        << "the caret is not at the end";
    EXPECT_EQ(session->items(Control::Program), kNotes) << "something was launched";
}

TEST(Suggestions, EnterWithNothingHighlightedStartsTheTypedCommand) {
    auto folder = std::make_shared<TestFolder>();
    TovarunSession session(folder);
    // The typed folder's probe.exe is suggested; Enter runs what is typed.
    const std::string probe = session.probePath();
    typeInto(session, Control::Program, "e", probe.substr(0, probe.size() - 1));
    ASSERT_EQ(waitForRows(session, {probe}), Rows{probe});
    pressKey(VK_RETURN);
    expectLaunchedAndEnded(session);
    EXPECT_FALSE(waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs).empty())
        << "the typed program did not run";
}

TEST(Suggestions, EscapeClosesOnlyTheList) {
    auto session = sessionWith(Control::Program, kNotes);
    typeInto(*session, Control::Program, "no");
    ASSERT_EQ(waitForRows(*session, {"notes.txt", "note.exe"}).size(), 2u);
    pressKey(VK_DOWN);
    pressKey(VK_ESCAPE);
    EXPECT_TRUE(waitForClosed(*session));
    ASSERT_TRUE(session->settleInput()) << "the window is gone";
    EXPECT_EQ(session->text(Control::Program), "no");
}

TEST(Suggestions, ShiftDeleteRemovesTheHighlightedEntryFromTheHistory) {
    auto session = sessionWith(Control::Program, {"a1.exe", "b.exe", "a2.exe", "a3.exe"});
    typeInto(*session, Control::Program, "a");
    ASSERT_EQ(waitForRows(*session, {"a1.exe", "a2.exe", "a3.exe"}).size(), 3u);
    pressKey(VK_DOWN);
    pressKey(VK_DOWN);
    pressShiftDelete();
    EXPECT_EQ(waitForRows(*session, {"a1.exe", "a3.exe"}), (Rows{"a1.exe", "a3.exe"}));
    EXPECT_EQ(session->items(Control::Program), (Rows{"a1.exe", "b.exe", "a3.exe"}));
    EXPECT_EQ(session->text(Control::Program), "a");
    // The row that moved up has the highlight: a second press removes it too.
    pressShiftDelete();
    EXPECT_EQ(waitForRows(*session, {"a1.exe"}), Rows{"a1.exe"});

    session->clickLater(Control::Cancel);
    DWORD exitCode = 1;
    ASSERT_TRUE(session->waitForExit(exitCode));
    std::string saved;
    ASSERT_TRUE(readWholeFile(session->folder().file("tvr.xml"), saved));
    EXPECT_EQ(saved, historyFile(Control::Program, {"a1.exe", "b.exe"}));
}

TEST(Suggestions, AClickTakesAnEntry) {
    auto session = sessionWith(Control::Program, kNotes);
    typeInto(*session, Control::Program, "not");
    ASSERT_EQ(waitForRows(*session, {"notes.txt", "note.exe"}).size(), 2u);
    clickRow(*session, 1);
    EXPECT_TRUE(waitForClosed(*session));
    EXPECT_EQ(session->text(Control::Program), "note.exe");
    EXPECT_EQ(session->focusedControl(), session->control(Control::Program));
}

// With no room below the field in the work area, the list stands above it.
TEST(Suggestions, GoAboveTheFieldWhenNoRoomIsBelow) {
    auto session = sessionWith(Control::Program, kNotes);
    // The field's bottom a few pixels above the work area's (the rest of the
    // window off the screen).
    RECT work{}, form{}, field{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(session->form(), &form);
    GetWindowRect(session->control(Control::Program), &field);
    SetWindowPos(session->form(), nullptr, form.left, work.bottom - 10 - (field.bottom - form.top),
                 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    typeInto(*session, Control::Program, "no");
    ASSERT_EQ(waitForRows(*session, {"notes.txt", "note.exe"}).size(), 2u);
    RECT list{};
    GetWindowRect(session->control(Control::Program), &field);
    GetWindowRect(suggestionPopup(session->process().id()), &list);
    EXPECT_EQ(list.bottom, field.top);
}

enum class Away { Tab, ClickElsewhere, DropDown };

struct CloseCase {
    const char* name;
    Away way;
};

class SuggestionsClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(SuggestionsClose, WhenTheFieldLosesTheFocusOrItsOwnListOpens) {
    const CloseCase& c = GetParam();
    auto session = sessionWith(Control::Program, kNotes);
    typeInto(*session, Control::Program, "no");
    ASSERT_EQ(waitForRows(*session, {"notes.txt", "note.exe"}).size(), 2u);
    switch (c.way) {
    case Away::Tab:
        pressKey(VK_TAB);
        break;
    case Away::ClickElsewhere:
        session->mouseClick(Control::WorkingDir);
        break;
    case Away::DropDown:
        pressKey(VK_F4);
        break;
    }
    EXPECT_TRUE(waitForClosed(*session));
    if (c.way == Away::Tab) {
        EXPECT_EQ(session->focusedControl(), session->control(Control::Parameters));
    }
    // (An opening drop-down list puts the entry that begins with the text
    // into the field, as it always has.)
    if (c.way != Away::DropDown) {
        EXPECT_EQ(session->text(Control::Program), "no");
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, SuggestionsClose,
                         ::testing::Values(CloseCase{"Tab", Away::Tab},
                                           CloseCase{"ClickElsewhere", Away::ClickElsewhere},
                                           CloseCase{"DropDown", Away::DropDown}),
                         CaseName());

// While the field's own list is open, typing changes the field's text but
// opens no suggestion list over it; once the list is closed, the next
// keystroke shows the rows again.
TEST(Suggestions, NoneOverTheFieldsOwnOpenList) {
    auto folder = std::make_shared<TestFolder>();
    const std::string sub = folder->makeFolder("sub") + "\\";
    folder->writeFile("sub\\alpha.txt", "x");
    folder->writeFile("tvr.xml", historyFile(Control::Program, {sub + "alright.exe"}));
    TovarunSession session(folder);
    HWND field = session.control(Control::Program);
    const auto dropped = [field] { return SendMessageA(field, CB_GETDROPPEDSTATE, 0, 0) != 0; };
    // The first letter shows the history's entry, then the folder's join it.
    typeInto(session, Control::Program, "a", sub);
    ASSERT_EQ(waitForRows(session, {sub + "alright.exe", sub + "alpha.txt"}).size(), 2u);
    session.pressKey(VK_F4);
    ASSERT_TRUE(waitUntil(dropped));
    ASSERT_TRUE(waitForClosed(session));
    session.setText(Control::Program, sub + "a");
    pressKey(VK_END);
    typeText("l");
    // The text is read after its change notices were handled.
    ASSERT_TRUE(waitUntil([&] { return session.text(Control::Program) == sub + "al"; }))
        << session.text(Control::Program);
    ASSERT_TRUE(dropped());
    EXPECT_EQ(shownList(session), nullptr) << "the suggestions stand over the open list";

    pressKey(VK_F4);
    ASSERT_TRUE(waitUntil([&] { return !dropped(); }));
    session.setText(Control::Program, sub + "al");
    session.pressKey(VK_END);
    typeText("p");
    EXPECT_EQ(waitForRows(session, {sub + "alpha.txt"}), Rows{sub + "alpha.txt"});
}

// The list's windows are made once the window has shown, hidden, and nothing
// shows them until a keystroke has something to show; texts that the program
// sets (here the start-up argument and the drop-down list's choice) show
// nothing, and the hidden list takes neither the activation nor the focus.
TEST(Suggestions, OnlyTypingOpensTheList) {
    auto folder = std::make_shared<TestFolder>();
    folder->writeFile("tvr.xml", historyFile(Control::Program, kNotes));
    TovarunSession session(folder, "note");
    session.mouseClick(Control::Program);
    session.pressKey(VK_F4);
    session.pressKey(VK_DOWN);
    session.pressKey(VK_RETURN);
    ASSERT_TRUE(session.settleInput());
    const std::string chosen = session.text(Control::Program);
    ASSERT_NE(std::find(kNotes.begin(), kNotes.end(), chosen), kNotes.end()) << chosen;
    // (The barrier clicks a check box: back into the field after it.)
    session.mouseClick(Control::Program);
    session.pressKey(VK_END);
    typeText("q");
    ASSERT_TRUE(session.settleInput());
    const HWND popup = suggestionPopup(session.process().id());
    ASSERT_NE(popup, nullptr) << "not made while the window was idle";
    EXPECT_FALSE(IsWindowVisible(popup)) << "shown before it had rows";
    EXPECT_EQ(GetForegroundWindow(), session.form());
    // No entry of the history holds another one whole: the chosen one alone.
    session.mouseClick(Control::Program);
    session.pressKey(VK_END);
    pressKey(VK_BACK);
    EXPECT_EQ(waitForRows(session, {chosen}), Rows{chosen});
}

class HighDpiSuggestions : public HighDpiTest {};

TEST_F(HighDpiSuggestions, RowsAndWidthFollowTheWindowsDpi) {
    auto session = sessionWith(Control::Program, kNotes);
    typeInto(*session, Control::Program, "no");
    ASSERT_EQ(waitForRows(*session, {"notes.txt", "note.exe"}).size(), 2u);
    HWND list = shownList(*session);
    // The field's font at this DPI: at 96 DPI a row is 13 pixels high.
    const auto rowHeight = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    EXPECT_GE(rowHeight, 13 * dpi() / 96 - 2);
    RECT field{}, popup{}, inside{};
    GetWindowRect(session->control(Control::Program), &field);
    GetWindowRect(suggestionPopup(session->process().id()), &popup);
    GetClientRect(list, &inside);
    EXPECT_EQ(popup.right - popup.left, field.right - field.left);
    EXPECT_EQ(inside.bottom, 2 * rowHeight);
}

} // namespace
} // namespace ui
