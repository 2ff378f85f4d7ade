#include "winsys/IconWorker.h"

#include "winsys/ComHandles.h"
#include "winsys/DetachedThread.h"

#include <deque>
#include <utility>

struct TIconWorker::TShared {
    SRWLOCK Lock = SRWLOCK_INIT;
    CONDITION_VARIABLE Wanted = CONDITION_VARIABLE_INIT;
    std::deque<TIconRequest> Queue;
    std::vector<TLoadedIcon> Read;
    HWND Window = nullptr;
    UINT Message = 0;
    bool Ended = false;
};

namespace {

class TLocked {
  public:
    explicit TLocked(SRWLOCK& lock) : FLock(lock) { AcquireSRWLockExclusive(&FLock); }
    ~TLocked() { ReleaseSRWLockExclusive(&FLock); }
    TLocked(const TLocked&) = delete;
    TLocked& operator=(const TLocked&) = delete;

  private:
    SRWLOCK& FLock;
};

} // namespace

TIconWorker::TIconWorker(TLoader loader)
    : FShared(std::make_shared<TShared>()), FLoader(std::move(loader)) {}

TIconWorker::~TIconWorker() {
    std::vector<TLoadedIcon> unread;
    {
        const TLocked locked(FShared->Lock);
        FShared->Ended = true;
        FShared->Window = nullptr;
        FShared->Queue.clear();
        unread = std::move(FShared->Read);
    }
    WakeAllConditionVariable(&FShared->Wanted);
    // `unread` destroys its icons here, outside the lock.
}

void TIconWorker::AnnounceTo(HWND window, UINT message) {
    const TLocked locked(FShared->Lock);
    FShared->Window = window;
    FShared->Message = message;
}

bool TIconWorker::Want(std::vector<TIconRequest> requests) {
    {
        const TLocked locked(FShared->Lock);
        FShared->Queue.assign(std::make_move_iterator(requests.begin()),
                              std::make_move_iterator(requests.end()));
    }
    WakeAllConditionVariable(&FShared->Wanted);
    if (FStarted)
        return true;
    FStarted = StartDetachedThread([shared = FShared, loader = FLoader] {
        const winsys::TComScope com(COINIT_APARTMENTTHREADED);
        for (;;) {
            TIconRequest request;
            {
                const TLocked locked(shared->Lock);
                while (!shared->Ended && shared->Queue.empty())
                    SleepConditionVariableSRW(&shared->Wanted, &shared->Lock, INFINITE, 0);
                if (shared->Ended)
                    return;
                request = std::move(shared->Queue.front());
                shared->Queue.pop_front();
            }
            winsys::TIconHandle icon(loader(request));
            const TLocked locked(shared->Lock);
            if (shared->Ended)
                return; // `icon` goes with the thread's scope
            shared->Read.push_back({std::move(request), std::move(icon)});
            // Under the lock: no message goes out once the owner let go of its window.
            if (shared->Window)
                PostMessageW(shared->Window, shared->Message, 0, 0);
        }
    });
    return FStarted;
}

std::vector<TLoadedIcon> TIconWorker::Take() {
    const TLocked locked(FShared->Lock);
    return std::exchange(FShared->Read, {});
}
