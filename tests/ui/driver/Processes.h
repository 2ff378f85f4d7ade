// Processes that a program under test started: found by their ids, watched,
// and ended by their ids so that no test leaves one running.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace ui {

// The ids of every process that `pid` started, and of those they started, and
// so on (from the system's list of processes and their parents).
std::vector<DWORD> descendantProcesses(DWORD pid);

// Ends the process with this id if it still runs, and waits a little for it.
void endProcess(DWORD pid);

// A process known by its id, opened to be watched; ended by the destructor if
// it still runs then.
class WatchedProcess {
  public:
    explicit WatchedProcess(DWORD pid);
    ~WatchedProcess();
    WatchedProcess(const WatchedProcess&) = delete;
    WatchedProcess& operator=(const WatchedProcess&) = delete;

    DWORD id() const { return pid_; }
    // False when the process could not be opened (it had already gone).
    bool opened() const { return handle_ != nullptr; }
    bool hasEnded() const;
    // Waits up to `timeoutMs`; true and the exit code when it ended.
    bool waitForExit(DWORD timeoutMs, DWORD& exitCode) const;

  private:
    DWORD pid_;
    HANDLE handle_;
};

// A start record written by a test helper (see tests/helpers/StartRecord.h),
// as name -> value; empty when there is none (yet).
std::map<std::string, std::string> readStartRecord(const std::string& path);

// Waits until the record at `path` is complete; empty when none came in time.
std::map<std::string, std::string> waitForStartRecord(const std::string& path, DWORD timeoutMs);

} // namespace ui
