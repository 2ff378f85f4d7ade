// OK refuses what cannot be started: the empty name always, and with verify
// on a missing file or working directory. One box, then the focus on the field.
#include "CaseName.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// What a field holds, made real inside the session's folder.
enum class Entry { Empty, Missing, ExistingFile, ExistingFolder, ShellName };

std::string materialise(const TovarunSession& session, Entry entry) {
    switch (entry) {
    case Entry::Missing:
        return session.folder().file("not here.exe");
    case Entry::ExistingFile:
        return session.probePath();
    case Entry::ExistingFolder:
        return session.folder().makeFolder("a folder");
    case Entry::ShellName:
        // No file has this name; the shell parses it (the Documents folder).
        return "shell:Personal";
    default:
        return "";
    }
}

// One filled-in form and the box it must bring. `program` and `workingDir` are kinds of entry,
// because the real paths exist only once the test has its session folder.
struct ValidationCase {
    const char* name;
    Entry program;
    Entry workingDir;
    bool verify;
    const char* text;
    const char* caption;
    Control focusAfter;
};

// These texts are compared whole with what the box shows, so the two blanks between sentences
// count.
const char kRequired[] = "You must specify a program/file name.";
const char kRequiredCaption[] = "Required field missing.";
const char kNoFile[] = "The specified program/file name could not be found.  Please check the "
                       "file name and try again.";
const char kNoFileCaption[] = "Cannot find file.";
const char kNoDir[] = "The specified working directory does not exist.  Please check the "
                      "directory and try again.";
const char kNoDirCaption[] = "Cannot find directory.";

class Validation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(Validation, RefusesWithOneBoxAndPutsTheFocusOnTheField) {
    const ValidationCase& c = GetParam();
    TovarunSession session;
    const std::string program = materialise(session, c.program);
    const std::string workingDir = materialise(session, c.workingDir);
    session.setText(Control::Program, program);
    session.setText(Control::Parameters, "-x");
    session.setText(Control::WorkingDir, workingDir);
    // The click toggles the box, so the check below also proves that it started unticked: had it
    // been ticked, every case would stop there.
    if (c.verify)
        session.clickNow(Control::Verify);
    ASSERT_EQ(session.isChecked(Control::Verify), c.verify);

    // A real click does not wait for its handler. clickNow would wait here until the modal box is
    // closed, and the test could never read it.
    session.mouseClick(Control::Ok);
    HWND box = waitForMessageBox(session.process().id(), kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << "no message box";
    // Read everything before the button is pressed, since the box's window is gone afterwards.
    MessageBoxContent content = readMessageBox(box);
    EXPECT_EQ(content.text, c.text);
    EXPECT_EQ(content.caption, c.caption);
    EXPECT_EQ(content.icon, BoxIcon::Information) << toString(content.icon);
    EXPECT_EQ(content.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(content.owner, session.form());

    ASSERT_TRUE(pressMessageBoxButton(box));
    // The first box must be gone before the next search, which could otherwise find it again and
    // take it for a second one.
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); })) << "the box did not close";
    // Finding nothing is the good result, so a passing case waits this time out in full; hence 2
    // seconds and not the 30 of kStartTimeoutMs.
    HWND second = waitForMessageBox(session.process().id(), 2000);
    EXPECT_EQ(second, nullptr) << "a second box came: "
                               << (second ? readMessageBox(second).text : "");

    EXPECT_TRUE(
        waitUntil([&] { return session.focusedControl() == session.control(c.focusAfter); }, 5000))
        << "focus on " << session.focusedControlName() << ", expected " << toString(c.focusAfter);
    // The window stays as the user left it, and nothing was started.
    EXPECT_FALSE(session.process().hasEnded());
    EXPECT_EQ(session.text(Control::Program), program);
    EXPECT_EQ(session.text(Control::Parameters), "-x");
    EXPECT_EQ(session.text(Control::WorkingDir), workingDir);
    EXPECT_EQ(session.isChecked(Control::Verify), c.verify);
    // This tells most where the program is the probe itself, as in MissingWorkingDir: had it been
    // started, it would have left its record.
    EXPECT_EQ(GetFileAttributesA(session.probeRecordPath().c_str()), INVALID_FILE_ATTRIBUTES);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Validation,
    ::testing::Values(ValidationCase{"EmptyNameVerifyOff", Entry::Empty, Entry::Missing, false,
                                     kRequired, kRequiredCaption, Control::Program},
                      ValidationCase{"EmptyNameVerifyOn", Entry::Empty, Entry::Missing, true,
                                     kRequired, kRequiredCaption, Control::Program},
                      ValidationCase{"MissingFile", Entry::Missing, Entry::Empty, true, kNoFile,
                                     kNoFileCaption, Control::Program},
                      ValidationCase{"FolderAsFileName", Entry::ExistingFolder, Entry::Empty, true,
                                     kNoFile, kNoFileCaption, Control::Program},
                      ValidationCase{"FileAsWorkingDir", Entry::ExistingFile, Entry::ExistingFile,
                                     true, kNoDir, kNoDirCaption, Control::WorkingDir},
                      ValidationCase{"MissingWorkingDir", Entry::ExistingFile, Entry::Missing, true,
                                     kNoDir, kNoDirCaption, Control::WorkingDir},
                      // Found by the shell, so the check goes on to the folder.
                      ValidationCase{"ShellNameFoundThenTheFolderChecked", Entry::ShellName,
                                     Entry::Missing, true, kNoDir, kNoDirCaption,
                                     Control::WorkingDir},
                      ValidationCase{"BothWrongShowsOnlyTheFileMessage", Entry::Missing,
                                     Entry::Missing, true, kNoFile, kNoFileCaption,
                                     Control::Program}),
    CaseName());

} // namespace
} // namespace ui
