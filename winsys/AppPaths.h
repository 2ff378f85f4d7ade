#pragma once
// The programs registered under App Paths, by which the shell starts a
// program by its name alone. Portable declarations: the program's rules over
// these records are unit-tested everywhere.
#include <string>
#include <vector>

// One key below App Paths: its name ("zebrapaint.exe") and its default
// value, environment strings expanded (quotes, if any, kept).
struct TAppPath {
    std::wstring KeyName;
    std::wstring Path;
};

// The keys of the user's App Paths, then the machine's (its 64-bit view,
// then its 32-bit view; where there is one view, it comes twice). A key
// without a readable default text is skipped.
std::vector<TAppPath> ListAppPaths();
