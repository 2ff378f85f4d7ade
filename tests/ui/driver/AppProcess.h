// A program started for a test: its process, its exit code, and a kill on
// teardown so that no test leaves a window behind.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

class AppProcess {
  public:
    // Starts `exePath` with the command line `commandLine` (the program's own
    // name included, exactly as the program will see it) in `currentDir`.
    // `extraEnvironment` holds "NAME=value" entries added to this process's own.
    AppProcess(const std::string& exePath, const std::string& commandLine,
               const std::string& currentDir,
               const std::vector<std::string>& extraEnvironment = {});
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    DWORD id() const { return info_.dwProcessId; }
    HANDLE handle() const { return info_.hProcess; }

    // True once the process has ended.
    bool hasEnded() const;
    // Waits up to `timeoutMs` for the end; true and the exit code when it ended.
    bool waitForExit(DWORD timeoutMs, DWORD& exitCode) const;
    // Waits until the process waits for input the first time (WaitForInputIdle).
    bool waitForInputIdle(DWORD timeoutMs) const;
    // Ends the process at once if it still runs.
    void kill();

  private:
    PROCESS_INFORMATION info_{};
};

// Quotes a command-line argument when it holds blanks.
std::string quoteArgument(const std::string& argument);

} // namespace ui
