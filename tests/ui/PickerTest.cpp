// The pickers behind the three speed buttons: the file dialog fills the combo
// box its button is bound to, the folder dialog fills the working directory,
// and cancelling each does what the user expects of it.
#include "CaseName.h"
#include "Input.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// The file name field of the system's file dialog.
constexpr int kFileNameField = 0x47C;

// Speed buttons are drawn by the form, not windows: they are clicked by position.
POINT speedButtonCentre(int top) {
    return POINT{376 + 25 / 2, top + 22 / 2};
}

// Clicks the speed button at `top` and waits for the dialog it opens.
HWND openPickerAt(TovarunSession& session, int top) {
    bringToFront(session.form());
    clickAt(clientToScreen(session.form(), speedButtonCentre(top)));
    return waitForMessageBox(session.process().id(), kStartTimeoutMs);
}

bool waitUntilGone(HWND dialog) {
    return waitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

struct FilePickerCase {
    const char* name;
    int buttonTop;
    Control field;
};

class FilePicker : public ::testing::TestWithParam<FilePickerCase> {};

TEST_P(FilePicker, PickedPathReplacesTheBoundFieldAndCancelKeepsIt) {
    const FilePickerCase& c = GetParam();
    TovarunSession session;
    const std::string picked = session.folder().writeFile("picked file.txt", "x");
    session.setText(c.field, "typed before");

    HWND dialog = openPickerAt(session, c.buttonTop);
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    EXPECT_EQ(windowText(dialog), "Select a file");
    ASSERT_TRUE(pressMessageBoxButton(dialog, IDCANCEL));
    ASSERT_TRUE(waitUntilGone(dialog));
    EXPECT_EQ(session.text(c.field), "typed before");

    dialog = openPickerAt(session, c.buttonTop);
    ASSERT_NE(dialog, nullptr) << "no file dialog the second time";
    ASSERT_TRUE(SetDlgItemTextA(dialog, kFileNameField, picked.c_str()));
    ASSERT_TRUE(pressMessageBoxButton(dialog, IDOK));
    ASSERT_TRUE(waitUntilGone(dialog));
    EXPECT_TRUE(waitUntil([&] { return session.text(c.field) == picked; }))
        << "field holds \"" << session.text(c.field) << "\"";
}

INSTANTIATE_TEST_SUITE_P(BoundButtons, FilePicker,
                         ::testing::Values(FilePickerCase{"ProgramButton", 24, Control::Program},
                                           FilePickerCase{"ParametersButton", 50,
                                                          Control::Parameters}),
                         CaseName());

TEST(FolderPicker, CancellingEmptiesTheWorkingDirectory) {
    TovarunSession session;
    session.setText(Control::WorkingDir, "C:\\somewhere");

    HWND dialog = openPickerAt(session, 76);
    ASSERT_NE(dialog, nullptr) << "no folder dialog";
    ASSERT_TRUE(pressMessageBoxButton(dialog, IDCANCEL));
    ASSERT_TRUE(waitUntilGone(dialog));
    EXPECT_TRUE(waitUntil([&] { return session.text(Control::WorkingDir).empty(); }))
        << "field holds \"" << session.text(Control::WorkingDir) << "\"";
    EXPECT_NE(session.form(), nullptr);
    EXPECT_FALSE(session.process().hasEnded());
}

} // namespace
} // namespace ui
