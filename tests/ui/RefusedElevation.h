// The answer that the shell gives when the user says no to the elevation
// prompt, made in a running program. The prompt itself cannot be driven by a
// test (Windows shows it on its secure desktop; Wine has none and never
// refuses), so the shell's extended execute in the program's process is made
// to answer as it then does: FALSE, with the last error ERROR_CANCELLED.
// Everything before and after that call is the real program.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

// Loads the shell into `process` (the program loads it only when first used)
// and makes its ShellExecuteExA refuse. Empty when done, else what failed.
std::string refuseElevationIn(HANDLE process, DWORD pid);

// What the program's calls of ShellExecuteExA asked for since the recorder
// was put in place: how many there were, and the flags and owner window of
// the last one.
struct ShellStartRecord {
    DWORD calls = 0;
    DWORD mask = 0;
    HWND owner = nullptr;
};

// As refuseElevationIn, but every call is also recorded in the program's
// memory before it is refused, so a test sees which starts went through the
// extended execute and with what. Written for the 64-bit build; in a 32-bit
// test program `error()` says so.
class ShellStartRecorder {
  public:
    ShellStartRecorder(HANDLE process, DWORD pid);
    ShellStartRecorder(const ShellStartRecorder&) = delete;
    ShellStartRecorder& operator=(const ShellStartRecorder&) = delete;

    // Empty when the recorder is in place, else what failed.
    const std::string& error() const { return error_; }
    ShellStartRecord read() const;

  private:
    HANDLE process_;
    void* record_ = nullptr; // in the program's memory
    std::string error_;
};

} // namespace ui
