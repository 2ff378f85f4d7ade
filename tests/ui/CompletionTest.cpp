// Path completion: the program field suggests the files and folders of the
// folder being typed, the working-directory field its folders; Enter takes a
// suggestion without starting anything. The suggestion list is made at a
// field's first focus, so a start does not load the shell.
#include "CaseName.h"
#include "Input.h"
#include "Poll.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace ui {
namespace {

// The list box of the suggestion list on the screen (a top-level window of
// the program other than its forms); null when none is shown.
HWND shownSuggestionList(TovarunSession& session) {
    for (HWND window : visibleTopLevelWindows(session.process().id()))
        if (window != session.form())
            if (HWND list = findChild(window, "ListBox", ""); list && IsWindowVisible(list))
                return list;
    return nullptr;
}

// Types `text` with real keys (letters, digits and the backslash only).
void typeText(const std::string& text) {
    for (char c : text)
        pressKey(c == '\\' ? VK_OEM_5
                           : static_cast<WORD>(std::toupper(static_cast<unsigned char>(c))));
}

// Puts `folder` into the field, the caret at its end, then types `typed`:
// the suggestions come from what is typed, not from a text that was set.
void typeAfter(TovarunSession& session, Control field, const std::string& folder,
               const std::string& typed) {
    session.mouseClick(field);
    session.setText(field, folder);
    session.pressKey(VK_END);
    typeText(typed);
}

struct CompletionCase {
    const char* name;
    Control field;
    LRESULT suggestions; // entries of "sub" that begin with "al"
    const char* taken;   // the first of them, which Down then Enter takes
};

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, SuggestsTheTypedFoldersEntriesAndEnterTakesOneWithoutStarting) {
    const CompletionCase& c = GetParam();
    TovarunSession session;
    const std::string sub = session.folder().makeFolder("sub");
    session.folder().writeFile("sub\\alpha.txt", "x");
    session.folder().writeFile("sub\\beta.txt", "x");
    session.folder().makeFolder("sub\\alps");

    typeAfter(session, c.field, sub + "\\", "al");
    HWND list = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (list = shownSuggestionList(session)) != nullptr; }))
        << "no suggestion list";
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), c.suggestions);

    pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    EXPECT_TRUE(waitUntil([&] { return shownSuggestionList(session) == nullptr; }))
        << "the suggestion list stayed";
    ASSERT_TRUE(session.settleInput()) << "the window is gone: Enter pressed OK";
    EXPECT_EQ(session.text(c.field), sub + "\\" + c.taken);
    EXPECT_FALSE(session.process().hasEnded());
    // Nothing was launched: a launch puts the texts into the histories.
    EXPECT_TRUE(session.items(c.field).empty()) << "the history changed";
}

INSTANTIATE_TEST_SUITE_P(Fields, Completion,
                         ::testing::Values(CompletionCase{"ProgramSuggestsFilesAndFolders",
                                                          Control::Program, 2, "alpha.txt"},
                                           CompletionCase{"WorkingDirSuggestsFolders",
                                                          Control::WorkingDir, 1, "alps"}),
                         CaseName());

TEST(CompletionList, EscapeClosesItAndLeavesTheWindowAsItWas) {
    TovarunSession session;
    const std::string sub = session.folder().makeFolder("sub");
    session.folder().writeFile("sub\\alpha.txt", "x");

    typeAfter(session, Control::Program, sub + "\\", "a");
    ASSERT_TRUE(waitUntil([&] { return shownSuggestionList(session) != nullptr; }));
    pressKey(VK_ESCAPE);
    EXPECT_TRUE(waitUntil([&] { return shownSuggestionList(session) == nullptr; }));
    ASSERT_TRUE(session.settleInput());
    EXPECT_EQ(session.text(Control::Program), sub + "\\a");
}

// True when the program has loaded a DLL of that name.
bool hasLoaded(TovarunSession& session, const char* dll) {
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!EnumProcessModulesEx(session.process().handle(), modules, sizeof modules, &bytes,
                              LIST_MODULES_ALL))
        return false;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
        char name[MAX_PATH] = {};
        if (GetModuleBaseNameA(session.process().handle(), modules[i], name, sizeof name) &&
            lstrcmpiA(name, dll) == 0)
            return true;
    }
    return false;
}

// The suggestion list is the shell's object. (Under Wine the display driver
// maps ole32 into every program with windows, so COM cannot tell here.)
TEST(CompletionList, IsMadeAtTheFieldsFirstFocusNotAtStartUp) {
    TovarunSession session;
    EXPECT_FALSE(hasLoaded(session, "shell32.dll")) << "the start loads the shell";
    session.mouseClick(Control::Program);
    EXPECT_TRUE(waitUntil([&] { return hasLoaded(session, "shell32.dll"); }))
        << "no suggestion list was made at the first focus";
}

} // namespace
} // namespace ui
