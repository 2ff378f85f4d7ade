// A window's messages seen first by the program, without the common
// controls' subclass chain: the handler answers or passes each message on,
// the window stays what it was, and the owner may go before its window.
#include "winsys/PlainSubclass.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A handler that answers WM_GETTEXTLENGTH itself and notes every message.
struct TSeen {
    std::vector<UINT> Messages;
    static constexpr LRESULT Answer = 4242;

    static LRESULT Handle(void* self, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        static_cast<TSeen*>(self)->Messages.push_back(message);
        if (message == WM_GETTEXTLENGTH)
            return Answer;
        return winsys::CallOwnProcedure(window, message, wParam, lParam);
    }
    int Count(UINT message) const {
        int count = 0;
        for (UINT seen : Messages)
            count += seen == message;
        return count;
    }
};

std::wstring TextOf(HWND window) {
    wchar_t text[64] = L"";
    GetWindowTextW(window, text, 64);
    return text;
}

class PlainSubclass : public ::testing::Test {
  protected:
    void SetUp() override {
        FEdit = CreateWindowExW(0, L"EDIT", L"before", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(FEdit, nullptr);
    }
    void TearDown() override {
        if (IsWindow(FEdit))
            DestroyWindow(FEdit);
    }
    HWND FEdit = nullptr;
};

TEST_F(PlainSubclass, TheHandlerAnswersFirstAndTheWindowDoesTheRest) {
    TSeen seen;
    ASSERT_TRUE(winsys::PlainSubclass(FEdit, &TSeen::Handle, &seen));
    // Its own answer, and the edit's own work for what it passes on.
    EXPECT_EQ(SendMessageW(FEdit, WM_GETTEXTLENGTH, 0, 0), TSeen::Answer);
    EXPECT_TRUE(SetWindowTextW(FEdit, L"after \u00E9t\u00E9"));
    EXPECT_EQ(TextOf(FEdit), L"after \u00E9t\u00E9");
    EXPECT_EQ(seen.Count(WM_SETTEXT), 1);
    EXPECT_TRUE(IsWindowUnicode(FEdit));
    // One such subclass per window.
    TSeen second;
    EXPECT_FALSE(winsys::PlainSubclass(FEdit, &TSeen::Handle, &second));
    EXPECT_EQ(SendMessageW(FEdit, WM_GETTEXTLENGTH, 0, 0), TSeen::Answer);
    EXPECT_TRUE(second.Messages.empty());
    // The window's last message reaches the handler once, then the window's own.
    DestroyWindow(FEdit);
    EXPECT_EQ(seen.Count(WM_NCDESTROY), 1);
}

TEST_F(PlainSubclass, RefusesAWindowWhoseUserDataIsTaken) {
    TSeen seen;
    SetWindowLongPtrW(FEdit, GWLP_USERDATA, 7);
    EXPECT_FALSE(winsys::PlainSubclass(FEdit, &TSeen::Handle, &seen));
    EXPECT_EQ(GetWindowLongPtrW(FEdit, GWLP_USERDATA), 7);
    EXPECT_EQ(SendMessageW(FEdit, WM_GETTEXTLENGTH, 0, 0), 6); // "before"
    EXPECT_TRUE(seen.Messages.empty());
}

LRESULT CALLBACK Doubling(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    return message == WM_GETTEXTLENGTH ? 2 * result : result;
}

TEST_F(PlainSubclass, AnOwnerGoneFirstLeavesTheWindowWorkingUnderAnotherSubclass) {
    TSeen seen;
    ASSERT_TRUE(winsys::PlainSubclass(FEdit, &TSeen::Handle, &seen));
    // Another subclass on top of this one passes its messages down to it.
    ASSERT_TRUE(SetWindowSubclass(FEdit, &Doubling, 1, 0));
    EXPECT_EQ(SendMessageW(FEdit, WM_GETTEXTLENGTH, 0, 0), 2 * TSeen::Answer);
    // The owner goes: the messages now reach the edit's own procedure.
    winsys::DetachPlainSubclass(FEdit);
    const size_t seenBefore = seen.Messages.size();
    EXPECT_EQ(SendMessageW(FEdit, WM_GETTEXTLENGTH, 0, 0), 2 * 6);
    EXPECT_TRUE(SetWindowTextW(FEdit, L"later"));
    EXPECT_EQ(TextOf(FEdit), L"later");
    EXPECT_EQ(seen.Messages.size(), seenBefore);
    DestroyWindow(FEdit);
    EXPECT_EQ(seen.Messages.size(), seenBefore);
}

} // namespace
