#include "SuggestionDriver.h"

#include "Input.h"
#include "Poll.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

const char kPopupClass[] = "TSuggestionPopup";
// No row of a test is longer.
constexpr size_t kLongestRow = 4096;

} // namespace

// Entries {"a", "b"} become "a\r\nb\r\n". A test compares the program's saved file with this text
// whole, so each tag and line break counts.
std::string historyFile(Control field, const Rows& entries) {
    std::string list;
    for (const std::string& entry : entries)
        list += entry + "\r\n";
    const auto listOf = [&](Control which) { return which == field ? list : std::string(); };
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<tvr><history><filename>" +
           listOf(Control::Program) + "</filename>\n<params>" + listOf(Control::Parameters) +
           "</params>\n<workingdir>" + listOf(Control::WorkingDir) +
           "</workingdir>\n</history>\n</tvr>\n";
}

HWND suggestionPopup(DWORD pid) {
    for (HWND window : topLevelWindows(pid))
        if (windowClass(window) == kPopupClass)
            return window;
    return nullptr;
}

HWND shownList(TovarunSession& session) {
    HWND popup = suggestionPopup(session.process().id());
    return popup && IsWindowVisible(popup) ? findChild(popup, "ListBox", "") : nullptr;
}

Rows rowsOf(HWND list) {
    Rows rows;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
        if (length < 0)
            break;
        // The program fills the list anew at every keystroke, also between
        // the two messages: LB_GETTEXT, which knows no buffer size, may bring
        // a longer row than LB_GETTEXTLEN told. Room for any row of a test.
        std::wstring row(std::max(static_cast<size_t>(length), kLongestRow) + 1, L'\0');
        row.resize(static_cast<size_t>(std::max<LRESULT>(
            0, SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&row[0])))));
        std::string text(row.size() * 3, '\0');
        text.resize(static_cast<size_t>(std::max(
            0, WideCharToMultiByte(CP_UTF8, 0, row.data(), static_cast<int>(row.size()), &text[0],
                                   static_cast<int>(text.size()), nullptr, nullptr))));
        rows.push_back(text);
    }
    return rows;
}

// A timeout returns the last rows read, so the caller's comparison shows them. A hidden list
// counts as no rows.
Rows waitForRows(TovarunSession& session, const Rows& expected) {
    Rows rows;
    waitUntil([&] {
        HWND list = shownList(session);
        rows = list ? rowsOf(list) : Rows();
        return rows == expected;
    });
    return rows;
}

bool waitForClosed(TovarunSession& session) {
    return waitUntil([&] { return shownList(session) == nullptr; });
}

void typeText(const std::string& text) {
    for (char c : text) {
        // Letter and digit key codes equal the capital's or digit's ASCII code: 'a' gives 0x41.
        const WORD key = c == '\\'  ? VK_OEM_5
                         : c == ' ' ? VK_SPACE
                         : c == '.'
                             ? VK_OEM_PERIOD
                             : static_cast<WORD>(std::toupper(static_cast<unsigned char>(c)));
        pressKey(key);
    }
}

void typeInto(TovarunSession& session, Control field, const std::string& typed,
              const std::string& start) {
    session.mouseClick(field);
    // Keys go to the focused window, so typing waits for the focus.
    ASSERT_TRUE(waitUntil([&] { return session.focusedControl() == session.control(field); }));
    session.setText(field, start);
    session.pressKey(VK_END);
    typeText(typed);
}

void clickRow(TovarunSession& session, int row) {
    HWND list = shownList(session);
    RECT bounds{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
    // The row's rectangle is in the list's client coordinates: top 13 and bottom 26 give y 19,
    // then converted for the screen.
    clickAt(
        clientToScreen(list, {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2}));
}

} // namespace ui
