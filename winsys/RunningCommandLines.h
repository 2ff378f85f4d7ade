#pragma once
// The command lines of the processes that run now, as far as this process
// may read them.
#include <string>
#include <vector>

// Every command line that can be read, into `commandLines`; a process that
// cannot be opened (it ended meanwhile, or is protected) is left out. False,
// with no lines, where the system hands out no command lines this way
// (before Windows 8.1, and Wine 8).
bool RunningCommandLines(std::vector<std::wstring>& commandLines);
