// The history file's lock: a named mutex in the session's namespace.
#include "app/HistoryLock.h"

#include "winsys/WideText.h"

#include <windows.h>

namespace {

// How long a copy waits for another one to finish with the file. Reading,
// merging and writing even a long history takes far less.
constexpr DWORD LockWaitMilliseconds = 5000;

// One spelling per file: full, with long names, in one case. Copies started
// through different drive letters or shares for one folder still differ.
std::wstring FoldedFullPath(const std::wstring& fileName) {
    std::wstring full;
    if (!GrowingBufferText(
            [&](wchar_t* buffer, unsigned long size) {
                return GetFullPathNameW(fileName.c_str(), size, buffer, nullptr);
            },
            full))
        full = fileName;
    // Only an existing file has a long name to find; a new one keeps its own.
    std::wstring longPath;
    if (!GrowingBufferText(
            [&](wchar_t* buffer, unsigned long size) {
                return GetLongPathNameW(full.c_str(), buffer, size);
            },
            longPath))
        longPath = full;
    // File names compare without case: one fold, as the suggestions use.
    return FoldedText(longPath);
}

} // namespace

std::wstring HistoryLockName(const std::wstring& fileName) {
    return HistoryLockNameForPath(FoldedFullPath(fileName));
}

THistoryFileLock::THistoryFileLock(const std::wstring& fileName)
    : FMutex(CreateMutexW(nullptr, FALSE, HistoryLockName(fileName).c_str())) {
    if (!FMutex)
        return; // e.g. an elevated copy's mutex, closed to this one: no turns then
    const DWORD waited = WaitForSingleObject(FMutex.Get(), LockWaitMilliseconds);
    // A copy that ended while it held the lock leaves it abandoned, and ours.
    FHeld = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

THistoryFileLock::~THistoryFileLock() {
    if (FHeld)
        ReleaseMutex(FMutex.Get());
}
