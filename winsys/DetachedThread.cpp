#include "winsys/DetachedThread.h"

#include <windows.h>

#include <process.h>

#include <memory>

namespace {

unsigned __stdcall RunWork(void* parameter) {
    const std::unique_ptr<std::function<void()>> work(
        static_cast<std::function<void()>*>(parameter));
    // Nobody is there to be told: the work's result is simply missing.
    try {
        (*work)();
    } catch (...) {
    }
    return 0;
}

} // namespace

bool StartDetachedThread(std::function<void()> work) {
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    // The C runtime's own start, as the work uses the runtime.
    const uintptr_t thread = _beginthreadex(nullptr, 0, &RunWork, owned.get(), 0, nullptr);
    if (!thread)
        return false;
    owned.release(); // the thread's now
    // Closing the handle leaves the thread running: nobody waits for it.
    CloseHandle(reinterpret_cast<HANDLE>(thread));
    return true;
}
