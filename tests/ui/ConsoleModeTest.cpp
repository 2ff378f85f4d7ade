// Console mode: the batch file's exact bytes, the command really run in the
// folder of the program it names, the error box when no batch file can be
// made, and a name that an older batch file holds.
#include "CaseName.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "Processes.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ui {
namespace {

// The names of the files in `folder` that match `pattern`.
std::set<std::string> filesIn(const std::string& folder, const std::string& pattern = "*") {
    std::set<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.insert(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return names;
}

// Fills the fields, switches console mode on and presses OK with the mouse.
void pressOkInConsoleMode(TovarunSession& session, const std::string& program,
                          const std::string& params) {
    session.setText(Control::Program, program);
    session.setText(Control::Parameters, params);
    session.clickNow(Control::Console);
    ASSERT_TRUE(session.isChecked(Control::Console));
    session.mouseClick(Control::Ok);
}

// Waits for the program to end after a launch; fails on a message box.
void expectLaunchedAndEnded(TovarunSession& session) {
    HWND box = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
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

std::string batchTextFor(const std::string& command) {
    return "@echo off\r\n" + command + "\r\npause";
}

// The arguments after the program's own name, as the probe recorded them.
std::vector<std::string> argumentsOf(const std::map<std::string, std::string>& record) {
    std::vector<std::string> arguments;
    const int argc = std::stoi(record.at("argc"));
    for (int i = 1; i < argc; ++i)
        arguments.push_back(record.at("argv[" + std::to_string(i) + "]"));
    return arguments;
}

struct ConsoleCase {
    const char* name;
    const char* programFolder; // sub-folder of the session holding the probe; "" = none
    const char* params;
    bool checkArguments; // false where the interpreter's own rules decide them
    std::vector<std::string> arguments;
};

class ConsoleLaunch : public testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleLaunch, WritesTheCommandIntoABatchFileAndRunsItInTheProgramsFolder) {
    const ConsoleCase& c = GetParam();
    TovarunSession session;
    const std::string temp = session.folder().makeFolder("Temp");
    // A program named with its folder runs there; a bare name runs in the
    // program's own current folder, where the command interpreter finds it.
    std::string program = "probe.exe";
    std::string expectedCwd = session.folder().path();
    if (*c.programFolder) {
        expectedCwd = session.folder().makeFolder(c.programFolder);
        program = session.folder().copyIn(session.probePath(),
                                          std::string(c.programFolder) + "\\probe.exe");
    }
    pressOkInConsoleMode(session, program, c.params);
    expectLaunchedAndEnded(session);

    const std::set<std::string> batchFiles = filesIn(temp);
    ASSERT_EQ(batchFiles.size(), 1u) << "expected one batch file and nothing else in Temp";
    const std::string batchName = *batchFiles.begin();
    EXPECT_EQ(batchName.substr(0, 3), "bat");
    EXPECT_EQ(batchName.substr(batchName.size() - 8), ".tmp.bat");
    std::string bytes;
    ASSERT_TRUE(readWholeFile(temp + "\\" + batchName, bytes));
    const std::string command = program + " " + c.params;
    EXPECT_EQ(bytes, batchTextFor(command));
    EXPECT_EQ(bytes.size(), command.size() + 18);

    const auto record = waitForStartRecord(session.probeRecordPath(), kStartTimeoutMs);
    ASSERT_FALSE(record.empty()) << "the command did not run";
    EXPECT_EQ(record.at("cwd"), expectedCwd);
    if (c.checkArguments) {
        EXPECT_EQ(argumentsOf(record), c.arguments);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleLaunch,
    testing::Values(
        ConsoleCase{
            "FolderAndParameters", "bin", "alpha \"beta gamma\"", true, {"alpha", "beta gamma"}},
        ConsoleCase{"EmptyParametersEndWithABlank", "bin", "", true, {}},
        // The interpreter treats a "%" as in any batch file; the file holds it single.
        ConsoleCase{"PercentKeptAsTyped", "bin", "50% off", false, {}},
        ConsoleCase{"BareNameRunsInTheCurrentFolder", "", "x", true, {"x"}}),
    CaseName());

} // namespace
} // namespace ui
