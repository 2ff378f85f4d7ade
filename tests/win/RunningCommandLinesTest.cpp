// The command lines of running processes: a process started here is listed
// with its command line while it exists, and no longer once it has ended.
// The batch-file sweep relies on this to keep the file of an open console.
#include "winsys/RunningCommandLines.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool listed(const std::wstring& marker) {
    std::vector<std::wstring> lines;
    RunningCommandLines(lines);
    return std::any_of(lines.begin(), lines.end(), [&marker](const std::wstring& line) {
        return line.find(marker) != std::wstring::npos;
    });
}

TEST(RunningCommandLines, ListsAProcessWhileItRuns) {
    std::vector<std::wstring> lines;
    if (!RunningCommandLines(lines))
        GTEST_SKIP() << "this system hands out no command lines (Wine 8, Windows before 8.1)";
    EXPECT_FALSE(lines.empty()) << "not even this process's own";
    const std::wstring marker = L"tovarun-marker-" + std::to_wstring(GetCurrentProcessId());
    wchar_t system[MAX_PATH] = {};
    ASSERT_NE(GetSystemDirectoryW(system, MAX_PATH), 0u);
    std::wstring commandLine =
        L"\"" + std::wstring(system) + L"\\cmd.exe\" /c \"C:\\Temp\\" + marker + L".bat\"";
    EXPECT_FALSE(listed(marker));

    // Suspended: it exists with its command line, and runs nothing.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE,
                               CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                               &started));
    const bool whileRunning = listed(marker);
    TerminateProcess(started.hProcess, 0);
    WaitForSingleObject(started.hProcess, 5000);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);

    EXPECT_TRUE(whileRunning);
    EXPECT_FALSE(listed(marker));
}

} // namespace
