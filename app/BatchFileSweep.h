#pragma once
// Which batch files of earlier console-mode runs the sweep removes. A console
// window may stay open for days, and cmd reads its batch file line by line
// without holding it open, so a file that went while its console still waits
// at "pause" would end that console with "The batch file cannot be found."
// and take the output with it. So a file goes only when it is a week old and
// no running command line names it.
#include "classlib/AnsiString.h"

#include <cstdint>
#include <functional>
#include <vector>

// One entry of the batch folder. Times are in the file system's units of 100
// nanoseconds.
struct TBatchFolderEntry {
    AnsiString Name;
    std::uint64_t LastWrite = 0;
    bool IsFolder = false;
};

// How old a batch file must be before it may go: a week.
constexpr std::uint64_t kBatchFileAge = 7ULL * 24 * 60 * 60 * 10000000;

// Whether a file name is one that the program gives its batch files: "bat",
// one to four hexadecimal digits (the system's temporary-name number),
// ".tmp.bat", in any case.
bool IsBatchFileName(const AnsiString& Name);

// Whether a command line names the file: its name appears in it, in any case
// (a console runs its batch file by its full path). Erring towards keeping a
// file is harmless.
bool NamesFile(const AnsiString& CommandLine, const AnsiString& Name);

// The names of the entries that go: the program's batch files last written
// more than kBatchFileAge before `Now` that no running command line names.
// The command lines are asked for only when some file is old enough.
std::vector<AnsiString>
BatchFilesToSweep(const std::vector<TBatchFolderEntry>& Entries, std::uint64_t Now,
                  const std::function<std::vector<AnsiString>()>& RunningCommandLines);
