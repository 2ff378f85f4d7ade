// A key that a combo box's OnKeyDown handler takes leaves no character in
// the field: Windows' single-line edit beeps at the characters of Enter,
// Ctrl+Enter and Escape. Wine's edit is silent, so the test counts the
// characters that reach the edit instead. The keys go through the program's
// own message loop, whose TranslateMessage makes the characters.
#include "LoopDriver.h"
#include "TestForms.h"

#include "classlib/Application.h"
#include "classlib/SuggestionList.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

using testforms::TDpiForm;

struct KeyCase {
    const char* name;
    WPARAM key;
    bool ctrl;
    bool taken;      // the handler sets the key to 0
    bool nestedLoop; // the handler runs a message loop, as a message box does
    std::vector<WPARAM> reaching;
};

void PrintTo(const KeyCase& keyCase, std::ostream* out) {
    *out << keyCase.name;
}

// The character that TranslateMessage makes of the key in this thread's
// keyboard state: the test shows something only when there is one.
WPARAM characterOf(HWND window, WPARAM key) {
    MSG down{window, WM_KEYDOWN, key, 1, 0, {0, 0}};
    TranslateMessage(&down);
    MSG made{};
    return PeekMessageW(&made, window, WM_CHAR, WM_CHAR, PM_REMOVE) ? made.wParam : 0;
}

LRESULT CALLBACK CountChars(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR chars) {
    if (message == WM_CHAR)
        reinterpret_cast<std::vector<WPARAM>*>(chars)->push_back(wParam);
    return DefSubclassProc(window, message, wParam, lParam);
}

// Ctrl held in this thread's keyboard state, as TranslateMessage and the
// handlers read it.
class HeldCtrl {
  public:
    explicit HeldCtrl(bool held) {
        GetKeyboardState(FSaved);
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_CONTROL] = held ? 0x80 : 0;
        SetKeyboardState(state);
    }
    ~HeldCtrl() { SetKeyboardState(FSaved); }
    HeldCtrl(const HeldCtrl&) = delete;
    HeldCtrl& operator=(const HeldCtrl&) = delete;

  private:
    BYTE FSaved[256];
};

class KeyCharacter : public ::testing::TestWithParam<KeyCase> {
  protected:
    void SetUp() override {
        Application->Initialize();
        form_ = std::make_unique<TDpiForm>(nullptr);
        form_->Show();
        ASSERT_TRUE(loopdriver::pumpUntil([&] { return IsWindowVisible(form_->Handle()) != 0; }));
        // While a suggestion list is shown for the field, Enter and Escape
        // are the field's, as in the program's main window.
        list_ = std::make_unique<TSuggestionList>(form_->Handle());
        list_->Show(form_->Combo->Handle(), {"row"});
        form_->Combo->Suggestions = list_.get();
        form_->Combo->SetFocus();
        edit_ = GetFocus();
        ASSERT_TRUE(form_->Combo->ContainsWindow(edit_));
        ASSERT_TRUE(SetWindowSubclass(edit_, &CountChars, 1, reinterpret_cast<DWORD_PTR>(&chars_)));
    }

    void TearDown() override {
        if (edit_)
            RemoveWindowSubclass(edit_, &CountChars, 1);
        form_->Combo->Suggestions = nullptr;
        form_.reset();
        list_.reset();
    }

    std::unique_ptr<TDpiForm> form_;
    std::unique_ptr<TSuggestionList> list_;
    HWND edit_ = nullptr;
    std::vector<WPARAM> chars_;
};

TEST_P(KeyCharacter, ReachesTheFieldOnlyWhenTheHandlerLeavesTheKey) {
    const KeyCase& c = GetParam();
    const HeldCtrl ctrl(c.ctrl);
    ASSERT_NE(characterOf(edit_, c.key), 0u) << "the key makes no character: nothing to show";
    bool handled = false;
    form_->Combo->OnKeyDown = [&](TObject*, unsigned short& key, TShiftState) {
        if (key != c.key)
            return;
        handled = true;
        if (c.nestedLoop)
            Application->ProcessMessages();
        if (c.taken)
            key = 0;
    };
    loopdriver::postKey(edit_, c.key);
    ASSERT_TRUE(loopdriver::pumpUntil([&] { return handled; }));
    Application->ProcessMessages();
    EXPECT_EQ(chars_, c.reaching);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCharacter,
    ::testing::Values(KeyCase{"EnterTaken", VK_RETURN, false, true, false, {}},
                      KeyCase{"CtrlEnterTaken", VK_RETURN, true, true, false, {}},
                      KeyCase{"EscapeTaken", VK_ESCAPE, false, true, false, {}},
                      KeyCase{"EnterTakenAfterAMessageLoop", VK_RETURN, false, true, true, {}},
                      KeyCase{"LetterTakenAfterAMessageLoop", 'A', false, true, true, {}},
                      KeyCase{"LetterLeft", 'A', false, false, false, {'a'}},
                      KeyCase{"LetterLeftAfterAMessageLoop", 'A', false, false, true, {'a'}}),
    [](const ::testing::TestParamInfo<KeyCase>& keyCase) { return keyCase.param.name; });

} // namespace
