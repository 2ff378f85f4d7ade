// The standard error box: the message with its full stop, the application's
// title as caption, the error icon and one OK button.
#include "classlib/Application.h"
#include "classlib/Exception.h"

#include "MessageBoxes.h"
#include "Poll.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct ErrorBoxCase {
    const char* message;
    const char* shown;
};

// Shows the box for `message` on this thread while a watcher thread reads the
// box and presses OK; returns what the watcher read.
ui::MessageBoxContent showAndRead(const char* message, bool& boxSeen) {
    ui::MessageBoxContent content;
    boxSeen = false;
    std::thread watcher([&] {
        HWND box = ui::waitForMessageBox(GetCurrentProcessId(), 15000);
        if (!box)
            return;
        boxSeen = true;
        content = ui::readMessageBox(box);
        ui::pressMessageBoxButton(box, IDOK);
    });
    Application->ShowException(Exception(message));
    watcher.join();
    return content;
}

TEST(ShowException, ShowsTheMessageWithItsFullStopUnderTheTitle) {
    const ErrorBoxCase cases[] = {
        {"", ""},
        {"Unable to save XML data to file", "Unable to save XML data to file."},
        {"Error 42", "Error 42."},
        {"Already a sentence.", "Already a sentence."},
        {"Stop!", "Stop!"},
        {"Closed (see above)", "Closed (see above)"},
        {"Ends in a blank ", "Ends in a blank "},
        {"Gr\xFC\xDF", "Gr\xFC\xDF."}, // bytes above 127 sort after the full stop
    };
    Application->Title = "Tovarun";
    for (const ErrorBoxCase& c : cases) {
        SCOPED_TRACE(std::string("message: \"") + c.message + "\"");
        bool boxSeen = false;
        ui::MessageBoxContent content = showAndRead(c.message, boxSeen);
        ASSERT_TRUE(boxSeen) << "no box appeared (or it closed by itself)";
        EXPECT_EQ(content.text, c.shown);
        EXPECT_EQ(content.caption, "Tovarun");
        EXPECT_EQ(content.icon, ui::BoxIcon::Error) << ui::toString(content.icon);
        EXPECT_EQ(content.buttons, std::vector<std::string>{"OK"});
    }
}

} // namespace
