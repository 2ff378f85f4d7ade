// The end of a run: an error box raised while the main form is destroyed
// stays on the screen until the user answers it, then the process ends with
// exit code 0.
#include "AppProcess.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

namespace {

TEST(EndOfRun, AnErrorFromOnDestroyStaysUntilAnswered) {
    ui::AppProcess app(END_APP_PATH, "end_app.exe", ".");
    HWND form = ui::waitForFormWindow(app.id(), "Edge form", 30000);
    ASSERT_TRUE(form) << "the program's form never showed";
    PostMessageA(form, WM_CLOSE, 0, 0);

    HWND box = ui::waitForMessageBox(app.id(), 15000);
    ASSERT_TRUE(box) << "no error box while the form was destroyed";
    Sleep(1000);
    ASSERT_TRUE(IsWindowVisible(box)) << "the box closed by itself";
    const ui::MessageBoxContent content = ui::readMessageBox(box);
    EXPECT_EQ(content.text, "Unable to save XML data to file.");
    EXPECT_EQ(content.caption, "Tovarun");
    EXPECT_EQ(content.icon, ui::BoxIcon::Error) << ui::toString(content.icon);
    EXPECT_FALSE(app.hasEnded()) << "the process ended while its box was up";

    ASSERT_TRUE(ui::pressMessageBoxButton(box, IDOK));
    DWORD exitCode = 1;
    ASSERT_TRUE(app.waitForExit(15000, exitCode)) << "the process did not end after the answer";
    EXPECT_EQ(exitCode, 0u);
}

} // namespace
