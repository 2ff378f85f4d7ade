#pragma once
// Icons read on a thread of their own (with its own COM apartment), so that
// a window's thread never waits for the shell or a disk. The owner says
// which icons it wants now; the worker reads them one by one, in that
// order, and announces each by a message to the owner's window, whose
// thread takes them. Nobody waits for the worker: one that is held up by a
// path (a share that does not answer) holds up only the icons after it, and
// one that outlives its owner destroys what it still reads and ends.
#include "winsys/IconRequest.h"
#include "winsys/WinHandles.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

// An icon as read; `Icon` is empty when the system gave none.
struct TLoadedIcon {
    TIconRequest Request;
    winsys::TIconHandle Icon;
};

class TIconWorker {
  public:
    // Reads one icon (LoadShellIcon; tests read their own); called on the
    // worker's thread, whose COM apartment is initialised.
    using TLoader = std::function<HICON(const TIconRequest&)>;

    explicit TIconWorker(TLoader loader);
    // What was read and not taken is destroyed now, what is still being read
    // when the worker's thread has it.
    ~TIconWorker();
    TIconWorker(const TIconWorker&) = delete;
    TIconWorker& operator=(const TIconWorker&) = delete;

    // Each icon read is announced by `message` posted to `window`.
    void AnnounceTo(HWND window, UINT message);
    // The icons wanted now, the first first: they replace those wanted
    // before that are not being read yet. The thread starts at the first
    // call; false when the system could not make it.
    bool Want(std::vector<TIconRequest> requests);
    // The icons read since the last call.
    std::vector<TLoadedIcon> Take();

  private:
    struct TShared;
    std::shared_ptr<TShared> FShared;
    TLoader FLoader;
    bool FStarted = false;
};
