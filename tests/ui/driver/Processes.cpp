/*
 * Walks the system's process list to find what a process started, ends processes by id or through
 * a held handle, and reads name=value records. The walk works on one snapshot, so a process
 * started afterwards is not in it. A WatchedProcess keeps its handle from construction to
 * destruction, and its methods ask that handle instead of looking the id up again. Waiting for a
 * record repeats the plain read until the "cwd" entry shows up.
 */
#include "Processes.h"

#include "Poll.h"
#include "TestFolder.h"

#include <tlhelp32.h>

#include <sstream>

namespace ui {

std::vector<DWORD> descendantProcesses(DWORD pid) {
    std::multimap<DWORD, DWORD> childrenOf;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return {};
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    // An entry that is its own parent, as the idle process with id 0 is, would make the walk below
    // push the same id again without end.
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ProcessID != entry.th32ParentProcessID)
            childrenOf.emplace(entry.th32ParentProcessID, entry.th32ProcessID);
    CloseHandle(snapshot);

    std::vector<DWORD> found;
    std::vector<DWORD> pending{pid};
    while (!pending.empty()) {
        const DWORD parent = pending.back();
        pending.pop_back();
        auto children = childrenOf.equal_range(parent);
        for (auto child = children.first; child != children.second; ++child) {
            found.push_back(child->second);
            pending.push_back(child->second);
        }
    }
    return found;
}

void endProcess(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (!process)
        return;
    // A wait of zero milliseconds just asks for the state: a time-out means the process still
    // runs.
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process, 0xDEAD);
        WaitForSingleObject(process, 5000);
    }
    CloseHandle(process);
}

WatchedProcess::WatchedProcess(DWORD pid)
    : pid_(pid),
      handle_(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE,
                          FALSE, pid)) {}

WatchedProcess::~WatchedProcess() {
    if (!handle_)
        return;
    if (!hasEnded()) {
        TerminateProcess(handle_, 0xDEAD);
        // TerminateProcess returns before the process is gone, hence the bounded wait.
        WaitForSingleObject(handle_, 5000);
    }
    CloseHandle(handle_);
}

// A process that could not be opened counts as ended, so callers need no separate check.
bool WatchedProcess::hasEnded() const {
    return !handle_ || WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0;
}

bool WatchedProcess::waitForExit(DWORD timeoutMs, DWORD& exitCode) const {
    if (!handle_ || WaitForSingleObject(handle_, timeoutMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(handle_, &exitCode) != 0;
}

std::map<std::string, std::string> readStartRecord(const std::string& path) {
    std::map<std::string, std::string> record;
    std::string text;
    if (!readWholeFile(path, text))
        return record;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first '=', so a value may hold more of them: "cwd=C:\a=b" gives "cwd" ->
        // "C:\a=b".
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            record[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return record;
}

std::map<std::string, std::string> waitForStartRecord(const std::string& path, DWORD timeoutMs) {
    std::map<std::string, std::string> record;
    // The record is moved into place whole; every one has "cwd".
    waitUntil(
        [&] {
            record = readStartRecord(path);
            return record.count("cwd") != 0;
        },
        timeoutMs);
    // The last poll may have left entries without "cwd"; clearing them keeps the result either
    // complete or empty.
    if (record.count("cwd") == 0)
        record.clear();
    return record;
}

} // namespace ui
