#include "LaunchChecks.h"

#include "MessageBoxes.h"
#include "Poll.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

namespace ui {

void expectLaunchedAndEnded(TovarunSession& session) {
    HWND box = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Looked up before the exit test, so a dialog ends the wait at once and its text can
            // be reported. Without it a failed launch would use up the whole timeout.
            box = findTopLevel(session.process().id(), "#32770");
            return session.process().hasEnded() || box;
        },
        kStartTimeoutMs))
        << "the window neither closed nor answered";
    ASSERT_EQ(box, nullptr) << "message box: " << readMessageBox(box).text;
    DWORD exitCode = 0xFFFF;
    ASSERT_TRUE(session.waitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);
}

void launchAndWait(TovarunSession& session, const std::string& program, const std::string& params,
                   const std::string& workingDir) {
    session.setText(Control::Program, program);
    session.setText(Control::Parameters, params);
    session.setText(Control::WorkingDir, workingDir);
    session.mouseClick(Control::Ok);
    expectLaunchedAndEnded(session);
}

void expectLaunchErrorBox(TovarunSession& session) {
    HWND box = waitForMessageBox(session.process().id(), kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << "no message box";
    const MessageBoxContent content = readMessageBox(box);
    EXPECT_EQ(content.text, "There was an error running the program.");
    EXPECT_EQ(content.caption, "Error running program.");
    EXPECT_EQ(content.icon, BoxIcon::Information) << toString(content.icon);
    EXPECT_EQ(content.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(content.owner, session.form());
    ASSERT_TRUE(pressMessageBoxButton(box));
    // A modal box disables its owner while it is open, so the window is checked only after the box
    // is gone.
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    EXPECT_FALSE(session.process().hasEnded());
    EXPECT_TRUE(IsWindowVisible(session.form()));
    EXPECT_TRUE(IsWindowEnabled(session.form()));
}

void expectHistoryOfOneLaunch(const TovarunSession& session, const std::string& program,
                              const std::string& params, const std::string& workingDir) {
    for (const std::string& text : {program, params, workingDir})
        ASSERT_EQ(text.find_first_of("&<>\""), std::string::npos) << "not XML-safe: " << text;
    std::string history;
    ASSERT_TRUE(readWholeFile(session.folder().file("tvr.xml"), history)) << "no tvr.xml";
    // Every item of a list's text ends with CR LF.
    EXPECT_NE(history.find("<filename>" + program + "\r\n</filename>"), std::string::npos)
        << history;
    // An empty text still counts as one item: for params "" the search is for the tag, CR LF and
    // the closing tag.
    EXPECT_NE(history.find("<params>" + params + "\r\n</params>"), std::string::npos) << history;
    EXPECT_NE(history.find("<workingdir>" + workingDir + "\r\n</workingdir>"), std::string::npos)
        << history;
}

std::set<std::string> filesIn(const std::string& folder, const std::string& pattern) {
    std::set<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &entry);
    // A pattern that matches nothing ends here too and gives an empty set.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // The first entry is already filled in by FindFirstFileA, so it is handled before the next one
    // is fetched.
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.insert(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return names;
}

} // namespace ui
