// A key that a combo box's OnKeyDown handler takes leaves no character in
// the field: Windows' single-line edit beeps at the characters of Enter,
// Ctrl+Enter and Escape. Wine's edit is silent, so the test counts the
// characters that reach the edit instead. The keys go through the program's
// own message loop, whose TranslateMessage makes the characters.
//
// A key that makes several characters (a dead key that does not combine with
// the letter after it; a character outside the Basic Multilingual Plane, as
// two halves of a surrogate pair) has them reach the field in the order they
// were made, before any later key's. Wine's keyboard makes no such key, so
// the test queues a key and its characters as TranslateMessage would.
#include "LoopDriver.h"
#include "TestForms.h"

#include "classlib/Application.h"
#include "classlib/SuggestionList.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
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

// A form with its combo box focused, a suggestion list shown for it, and the
// characters that reach its edit field counted.
class FocusedField : public ::testing::Test {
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

class KeyCharacter : public FocusedField, public ::testing::WithParamInterface<KeyCase> {};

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

// A key whose characters the test queues itself behind its WM_KEYDOWN, all
// with its scan code, as TranslateMessage queues a key's characters.
struct QueuedKey {
    WPARAM key;
    BYTE scanCode;
    std::wstring characters;
};

// A key that makes no character of its own in TranslateMessage: the queued
// ones are its only characters.
constexpr WPARAM kSilentKey = VK_F23;
constexpr WPARAM kLaterKey = VK_F22;

void queueKey(HWND window, const QueuedKey& queued) {
    const LPARAM flags = 1 | (static_cast<LPARAM>(queued.scanCode) << 16);
    PostMessageW(window, WM_KEYDOWN, queued.key, flags);
    for (wchar_t character : queued.characters)
        PostMessageW(window, WM_CHAR, character, flags);
    PostMessageW(window, WM_KEYUP, queued.key, flags | static_cast<LPARAM>(0xC0000000));
}

struct CharactersCase {
    const char* name;
    std::wstring characters; // of the first key
    bool taken;              // the handler takes the first key
    bool laterKeyMeanwhile;  // typed while the first key's handler runs a message loop
    std::wstring fieldText;
};

void PrintTo(const CharactersCase& charactersCase, std::ostream* out) {
    *out << charactersCase.name;
}

class KeyCharacters : public FocusedField, public ::testing::WithParamInterface<CharactersCase> {};

TEST_P(KeyCharacters, ReachTheFieldInTheOrderTheyWereMade) {
    const CharactersCase& c = GetParam();
    ASSERT_EQ(characterOf(edit_, kSilentKey), 0u) << "the key makes a character of its own";
    ASSERT_EQ(characterOf(edit_, kLaterKey), 0u) << "the later key makes a character of its own";
    SetWindowTextW(edit_, L"");
    bool handled = false;
    bool laterHandled = false;
    form_->Combo->OnKeyDown = [&](TObject*, unsigned short& key, TShiftState) {
        if (key == kLaterKey) {
            laterHandled = true;
            return;
        }
        if (key != kSilentKey)
            return;
        if (c.laterKeyMeanwhile) {
            queueKey(edit_, {kLaterKey, 0x2D, L"x"});
            Application->ProcessMessages();
        }
        handled = true;
        if (c.taken)
            key = 0;
    };
    queueKey(edit_, {kSilentKey, 0x2E, c.characters});
    ASSERT_TRUE(loopdriver::pumpUntil([&] { return handled; }));
    Application->ProcessMessages();
    EXPECT_EQ(laterHandled, c.laterKeyMeanwhile);
    wchar_t text[64] = {};
    GetWindowTextW(edit_, text, 64);
    EXPECT_EQ(std::wstring(text), c.fieldText);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, KeyCharacters,
    ::testing::Values(
        // US-International: a double quote, then C, which it does not combine with.
        CharactersCase{"DeadKeyThatDoesNotCombine", L"\"C", false, false, L"\"C"},
        // U+1F600, as the emoji panel types it.
        CharactersCase{"SurrogatePair", L"\xD83D\xDE00", false, false, L"\xD83D\xDE00"},
        CharactersCase{"TakenKeyDropsThemAll", L"\"C", true, false, L""},
        CharactersCase{"LaterKeyTypedDuringTheHandler", L"\"C", false, true, L"\"Cx"},
        CharactersCase{"LaterKeyTypedDuringTheHandlerOfATakenKey", L"\"C", true, true, L"x"},
        CharactersCase{"SurrogatePairBeforeALaterKey", L"\xD83D\xDE00", false, true,
                       L"\xD83D\xDE00x"}),
    [](const ::testing::TestParamInfo<CharactersCase>& charactersCase) {
        return charactersCase.param.name;
    });

} // namespace
