#pragma once
// Copies of the program that share a folder share its tvr.xml, and each one
// re-reads, merges and rewrites it at its end. A named mutex, one per history
// file, lets copies that end at the same moment take turns, so that neither
// writes over what the other has just merged.
#include <string>

// The mutex name for a history file, from its full path already folded to one
// case. Mutex names cannot hold a backslash, so each becomes a slash; a path
// too long for a name is replaced by a hash of it.
std::wstring HistoryLockNameForPath(const std::wstring& foldedFullPath);

#ifdef _WIN32
#include "winsys/WinHandles.h"

// The mutex name for the history file at `fileName` (any spelling of the
// path: relative, short names, any case). The one rule every copy, and every
// test that takes the lock itself, goes by.
std::wstring HistoryLockName(const std::wstring& fileName);

// Holds the history file's lock for its lifetime. It waits a few seconds at
// most: a copy that holds the lock longer is taken to hang, and this copy
// goes on without it, as it would have with no other copy running.
class THistoryFileLock {
  public:
    explicit THistoryFileLock(const std::wstring& fileName);
    THistoryFileLock(const THistoryFileLock&) = delete;
    THistoryFileLock& operator=(const THistoryFileLock&) = delete;
    ~THistoryFileLock();

    bool Held() const { return FHeld; }

  private:
    winsys::TKernelHandle FMutex;
    bool FHeld = false;
};
#endif
