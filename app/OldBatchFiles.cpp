/*
 * Lists the entries of one folder whose names match a batch-file pattern, lets BatchFilesToSweep
 * choose among them, and deletes the chosen ones. The command lines are handed over as a function,
 * not as a finished list, so reading them is left to the choosing code.
 */
#include "app/OldBatchFiles.h"

#include "app/BatchFileSweep.h"
#include "winsys/RunningCommandLines.h"
#include "winsys/WidePaths.h"
#include "winsys/WideText.h"
#include "winsys/WinHandles.h"

#include <windows.h>

namespace {

// The cast comes before the shift, because shifting a 32-bit value by 32 is undefined. High part 1
// and low part 0 give 4294967296.
std::uint64_t AsNumber(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The folder's entries that may be batch files of the program.
std::vector<TBatchFolderEntry> BatchFolderEntries(const AnsiString& folder) {
    std::vector<TBatchFolderEntry> entries;
    WIN32_FIND_DATAW found{};
    winsys::TFindHandle search(FindFirstFileW(WideText(folder + "bat*.tmp.bat").c_str(), &found));
    if (!search)
        return entries;
    // FindFirstFileW has already filled `found` with the first match, so the body must run before
    // FindNextFileW overwrites it.
    do {
        TBatchFolderEntry entry;
        entry.Name = NarrowText(found.cFileName);
        entry.LastWrite = AsNumber(found.ftLastWriteTime);
        entry.IsFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entries.push_back(std::move(entry));
    } while (FindNextFileW(search.Get(), &found));
    return entries;
}

// Where the system hands out no command lines, the age alone decides.
std::vector<AnsiString> NarrowCommandLines() {
    std::vector<std::wstring> wide;
    RunningCommandLines(wide);
    std::vector<AnsiString> lines;
    for (const std::wstring& line : wide)
        lines.push_back(NarrowText(line));
    return lines;
}

} // namespace

void RemoveOldBatchFiles(const AnsiString& Folder) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    for (const AnsiString& name :
         BatchFilesToSweep(BatchFolderEntries(Folder), AsNumber(now), NarrowCommandLines))
        DeleteFileNamed(Folder + name); // in use: it stays
}
