// The suggestion list's rows begin with the icon of what taking them would
// start: a program found by name, a history entry that names a program, a
// folder's entry. The icon is painted only: the rows' texts stay what the
// list box hands out and screen readers read.
#include "HighDpi.h"
#include "Poll.h"
#include "ScreenPixels.h"
#include "SuggestionDriver.h"
#include "TovarunSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

// The pixels of a row's icon place, left of its text, that differ from the
// row's background (its far right end, where no text reaches).
int iconPixels(HWND list, int row) {
    RECT item{};
    if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return -1;
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&item), 2);
    const int height = item.bottom - item.top;
    // The icon is as high as the row, less a pixel above and below.
    const RECT place{item.left, item.top, item.left + height + 2, item.bottom};
    Pixels pixels(item.right - item.left, height);
    if (!pixels.valid())
        return -1;
    captureScreen(item, pixels);
    const DWORD background = pixels.at(pixels.width() - 2, height / 2);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < place.right - place.left; ++x)
            differing += pixels.at(x, y) != background;
    return differing;
}

// The width of what a row paints left of its text: its icon's picture
// (the icon place's columns that differ from the row's background).
int iconInkWidth(HWND list, int row) {
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&item), 2);
    const int height = item.bottom - item.top;
    Pixels pixels(item.right - item.left, height);
    if (!pixels.valid())
        return -1;
    captureScreen(item, pixels);
    const DWORD background = pixels.at(pixels.width() - 2, height / 2);
    // The icon place is as wide as the row is high; the text begins after a gap.
    int first = -1, last = -1;
    for (int x = 0; x < height + 2 && x < pixels.width(); ++x)
        for (int y = 0; y < height; ++y)
            if (pixels.at(x, y) != background) {
                first = first < 0 ? x : first;
                last = x;
            }
    return first < 0 ? 0 : last - first + 1;
}

// Waits for the row's icon to be painted; its pixels then.
int waitForIcon(HWND list, int row) {
    int pixels = 0;
    waitUntil([&] { return (pixels = iconPixels(list, row)) > 20; }, 5000);
    return pixels;
}

int rowOf(const Rows& rows, const std::string& text) {
    const auto found = std::find(rows.begin(), rows.end(), text);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

std::unique_ptr<TovarunSession> sessionWith(Control field, const Rows& entries) {
    auto folder = std::make_shared<TestFolder>();
    folder->writeFile("tvr.xml", historyFile(field, entries));
    return std::make_unique<TovarunSession>(folder);
}

TEST(SuggestionIcons, AProgramByNameAndAHistoryEntryNamingAProgramShowTheirIcons) {
    const std::string entry = "C:\\windows\\system32\\write.exe";
    auto session = sessionWith(Control::Program, {entry});
    typeInto(*session, Control::Program, "writ");
    // The program found in the PATH joins once the catalogue is gathered.
    Rows rows;
    ASSERT_TRUE(waitUntil([&] {
        HWND list = shownList(*session);
        rows = list ? rowsOf(list) : Rows();
        return rowOf(rows, "write") >= 0 && rowOf(rows, entry) >= 0;
    })) << rows.size();
    HWND list = shownList(*session);
    EXPECT_EQ(rows.front(), entry);
    for (const std::string& text : {entry, std::string("write")})
        EXPECT_GT(waitForIcon(list, rowOf(rows, text)), 20) << text;
    // The texts are the rows' own: the note of where a program was found is
    // painted only. (More programs may have joined the rows meanwhile.)
    for (const std::string& row : rowsOf(list))
        for (const char* note : {"PATH", "Start menu", "App Paths"})
            EXPECT_EQ(row.find(note), std::string::npos) << row;
    EXPECT_GE(rowOf(rowsOf(list), "write"), 0);
}

TEST(SuggestionIcons, AFolderEntryShowsItsFilesOrFoldersIcon) {
    auto session = sessionWith(Control::Program, {});
    typeInto(*session, Control::Program, "win.", "C:\\windows\\");
    const Rows expected{"C:\\windows\\win.ini"};
    ASSERT_EQ(waitForRows(*session, expected), expected);
    EXPECT_GT(waitForIcon(shownList(*session), 0), 20);

    // A folder's entry in the working directory's field.
    typeInto(*session, Control::WorkingDir, "system3", "C:\\windows\\");
    const Rows folders{"C:\\windows\\system32"};
    ASSERT_EQ(waitForRows(*session, folders), folders);
    EXPECT_GT(waitForIcon(shownList(*session), 0), 20);
}

class HighDpiSuggestionIcons : public HighDpiTest {};

TEST_F(HighDpiSuggestionIcons, AreDrawnAtTheListsDpi) {
    const std::string entry = "C:\\windows\\system32\\write.exe";
    auto session = sessionWith(Control::Program, {entry});
    typeInto(*session, Control::Program, "write.", "C:\\windows\\system32\\");
    ASSERT_EQ(waitForRows(*session, {entry}), Rows{entry});
    HWND list = shownList(*session);
    ASSERT_GT(waitForIcon(list, 0), 20);
    // 16 pixels at 96 DPI, scaled: wider than the icon of 96 DPI, and no
    // wider than its place.
    const int place = 16 * dpi() / 96;
    const int width = iconInkWidth(list, 0);
    EXPECT_GT(width, 16) << "an icon of 96 DPI";
    EXPECT_LE(width, place);
    EXPECT_GE(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), place);
}

} // namespace
} // namespace ui
