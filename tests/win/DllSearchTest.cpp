// The program's DLL search (set first thing in WinMain): a DLL planted beside
// the program no longer loads by its bare name, and every system DLL that the
// program loads later still does. Checked in a probe process, since a
// process cannot go back to the old search.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

namespace {

const std::map<DWORD, const char*> kFailures = {
    {1, "the DLL beside the probe loaded after the search was limited"},
    {2, "the DLL beside the probe did not load before: the check shows nothing"},
    {3, "a system DLL that the program loads later did not load"},
    {4, "OleInitialize failed"},
    {5, "a COM server (the shell link) did not load"},
    {6, "this Windows cannot limit the search (SetDefaultDllDirectories missing)"},
};

TEST(DllSearch, LeavesOutTheProgramsFolderAndStillLoadsTheSystemDlls) {
    std::string commandLine = "\"" DLL_SEARCH_PROBE_PATH "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process))
        << "error " << GetLastError();
    CloseHandle(process.hThread);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    const auto failure = kFailures.find(exitCode);
    EXPECT_EQ(exitCode, 0u) << (failure != kFailures.end() ? failure->second : "unknown exit code");
}

} // namespace
