/*
 * Starts a child program with an edited copy of this process's environment and keeps its process
 * and thread handles until destruction. The waits and the exit code go through the process handle,
 * so they stay usable after the program has ended. The destructor ends a program that still runs
 * before it closes the handles.
 */
#include "AppProcess.h"

#include <cstring>
#include <stdexcept>

namespace ui {

namespace {

// This process's environment block with `extra` entries appended (a later
// entry of the same name wins when the block is read front to back, so the
// inherited variables of the same name are dropped first).
std::string environmentWith(const std::vector<std::string>& extra) {
    // The search for '=' starts at index 1 because Windows keeps per-drive directories in entries
    // that begin with '=': "=C:=C:\work" gives the name "=C:", not an empty one.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=', 1)); };
    std::string block;
    char* strings = GetEnvironmentStringsA();
    for (const char* entry = strings; *entry; entry += strlen(entry) + 1) {
        std::string inherited = entry;
        bool overridden = false;
        for (const std::string& added : extra)
            overridden =
                overridden || lstrcmpiA(nameOf(added).c_str(), nameOf(inherited).c_str()) == 0;
        if (!overridden)
            block += inherited + '\0';
    }
    FreeEnvironmentStringsA(strings);
    for (const std::string& added : extra)
        block += added + '\0';
    return block + '\0';
}

} // namespace

std::string quoteArgument(const std::string& argument) {
    if (argument.find_first_of(" \t") == std::string::npos && !argument.empty())
        return argument;
    return "\"" + argument + "\"";
}

AppProcess::AppProcess(const std::string& exePath, const std::string& commandLine,
                       const std::string& currentDir,
                       const std::vector<std::string>& extraEnvironment) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // CreateProcessA takes the command line as a non-const pointer, so it gets a local copy.
    std::string mutableLine = commandLine;
    std::string environment = environmentWith(extraEnvironment);
    if (!CreateProcessA(exePath.c_str(), &mutableLine[0], nullptr, nullptr, FALSE, 0,
                        &environment[0], currentDir.c_str(), &startup, &info_))
        throw std::runtime_error("CreateProcess failed for " + exePath + ", error " +
                                 std::to_string(GetLastError()));
}

AppProcess::~AppProcess() {
    kill();
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool AppProcess::hasEnded() const {
    return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0;
}

bool AppProcess::waitForExit(DWORD timeoutMs, DWORD& exitCode) const {
    // On a timeout `exitCode` is left untouched. Asking for the code only after the handle is
    // signalled keeps STILL_ACTIVE (259) from being taken for a result.
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(info_.hProcess, &exitCode) != 0;
}

bool AppProcess::waitForInputIdle(DWORD timeoutMs) const {
    return WaitForInputIdle(info_.hProcess, timeoutMs) == 0;
}

void AppProcess::kill() {
    if (!hasEnded()) {
        // A later waitForExit reports 0xDEAD (57005) for a program ended here. TerminateProcess
        // only starts the termination, hence the bounded wait after it.
        TerminateProcess(info_.hProcess, 0xDEAD);
        WaitForSingleObject(info_.hProcess, 5000);
    }
}

} // namespace ui
