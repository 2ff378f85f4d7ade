// The history file's lock: a named mutex in the session's namespace.
#include "app/HistoryLock.h"

#include <windows.h>

namespace {

// How long a copy waits for another one to finish with the file. Reading,
// merging and writing even a long history takes far less.
constexpr DWORD LockWaitMilliseconds = 5000;

// Calls that fill a buffer and, when it is too small, give the size they need.
template <class Fill> std::wstring GrowingText(Fill fill, const std::wstring& fallback) {
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = fill(&text[0], static_cast<DWORD>(text.size()));
        if (length == 0)
            return fallback;
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(length);
    }
}

// One spelling per file: full, with long names, in one case. Copies started
// through different drive letters or shares for one folder still differ.
std::wstring FoldedFullPath(const std::wstring& fileName) {
    const std::wstring full = GrowingText(
        [&](wchar_t* buffer, DWORD size) {
            return GetFullPathNameW(fileName.c_str(), size, buffer, nullptr);
        },
        fileName);
    // Only an existing file has a long name to find; a new one keeps its own.
    const std::wstring longPath = GrowingText(
        [&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(full.c_str(), buffer, size); },
        full);
    if (longPath.empty())
        return longPath;
    std::wstring folded(longPath);
    // File names compare without case, and not by the user's language.
    const int length = static_cast<int>(longPath.size());
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, longPath.c_str(), length, &folded[0],
                      length, nullptr, nullptr, 0) != length)
        return longPath;
    return folded;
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
