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

} // namespace ui
