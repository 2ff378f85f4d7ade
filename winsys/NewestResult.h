#pragma once
// The result of work done on other threads for a window's thread: each new
// piece of work replaces the one before, whose result is dropped when it
// comes. A worker delivers its result through a delivery that shares the
// state with the owner by a counted reference, and the delivery posts a
// message to the owner's window; the window's thread then takes the result.
// So an owner never waits for a worker (a folder on a dead network share can
// take the system tens of seconds), and a worker that outlives its owner
// finds the state still there, hands its result to nobody and ends.
#include <windows.h>

#include <memory>
#include <optional>
#include <utility>

template <class Result> class TNewestResult {
    struct TShared {
        SRWLOCK Lock = SRWLOCK_INIT;
        HWND Window = nullptr;
        UINT Message = 0;
        unsigned long long Newest = 0;
        std::optional<Result> Arrived;
    };

    class TLocked {
      public:
        explicit TLocked(TShared& shared) : FShared(shared) {
            AcquireSRWLockExclusive(&FShared.Lock);
        }
        ~TLocked() { ReleaseSRWLockExclusive(&FShared.Lock); }
        TLocked(const TLocked&) = delete;
        TLocked& operator=(const TLocked&) = delete;

      private:
        TShared& FShared;
    };

  public:
    // Hands one piece of work's result over; copied into the worker.
    class TDelivery {
      public:
        // Keeps the result when its work is still the newest and announces
        // it; true when kept. Call it from any thread, once.
        bool Deliver(Result result) const {
            const TLocked locked(*FShared);
            if (FWork != FShared->Newest)
                return false;
            FShared->Arrived = std::move(result);
            // Under the lock: no message goes out once the owner let go of its window.
            if (FShared->Window)
                PostMessageW(FShared->Window, FShared->Message, 0, 0);
            return true;
        }

      private:
        friend class TNewestResult;
        TDelivery(std::shared_ptr<TShared> shared, unsigned long long work)
            : FShared(std::move(shared)), FWork(work) {}

        std::shared_ptr<TShared> FShared;
        unsigned long long FWork;
    };

    TNewestResult() : FShared(std::make_shared<TShared>()) {}
    // Later deliveries go to nobody.
    ~TNewestResult() {
        const TLocked locked(*FShared);
        FShared->Window = nullptr;
        ++FShared->Newest;
        FShared->Arrived.reset();
    }
    TNewestResult(const TNewestResult&) = delete;
    TNewestResult& operator=(const TNewestResult&) = delete;

    // Each result kept is announced by `message` posted to `window`.
    void AnnounceTo(HWND window, UINT message) {
        const TLocked locked(*FShared);
        FShared->Window = window;
        FShared->Message = message;
    }
    // A new piece of work: from now on the results of earlier ones are
    // dropped, and so is one that arrived but was not taken.
    TDelivery Begin() {
        const TLocked locked(*FShared);
        FShared->Arrived.reset();
        return TDelivery(FShared, ++FShared->Newest);
    }
    // No result wanted until the next Begin.
    void Cancel() { Begin(); }
    // The newest work's result, once, when it has arrived.
    std::optional<Result> Take() {
        const TLocked locked(*FShared);
        return std::exchange(FShared->Arrived, std::nullopt);
    }

  private:
    std::shared_ptr<TShared> FShared;
};
