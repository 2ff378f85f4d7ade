// How a helper program was started, written to a small text file that a test
// reads back. One item a line:
//   pid=<the process id>
//   cmdline=<the full command line>
//   argc=<number of arguments, the program's own name included>
//   argv[<i>]=<argument i, as the C runtime split it>
//   cwd=<the current directory>
//   wcmdline=<the full command line as the system holds it, in UTF-16,
//             written as UTF-8: what the ANSI lines above cannot show>
//   wargv[<i>]=<argument i of that command line, as the shell splits it>
//   wcwd=<the current directory likewise>
#pragma once

#include <string>

// The path in the environment variable `variable`, or `fallbackName` beside
// the running program when that is unset.
std::string recordPath(const char* variable, const char* fallbackName);

// The record of this process's start.
std::string startRecord(int argc, char** argv);

// Writes the record to a side file first and moves it into place, so a reader
// never sees half of it. False when it could not be written.
bool writeRecord(const std::string& path, const std::string& text);
