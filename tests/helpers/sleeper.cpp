// sleeper.exe: writes how it was started (StartRecord.h), then sleeps until it
// is killed or told to end.
//
// The record goes to the path in TOVARUN_SLEEPER_OUT, or to sleeper.txt beside
// the program. When TOVARUN_SLEEPER_EVENT names an event, the sleeper ends as
// soon as that event is set, with exit code 7, which tells its own end apart
// from a termination by someone else; without it the sleeper waits until it
// is killed. A record that cannot be written ends it at once with exit code 1.
#include "StartRecord.h"

#include <windows.h>

namespace {

constexpr int kEndedByEvent = 7;

// The event named in the environment, opened or made here; null when none is named.
HANDLE endEvent() {
    char name[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("TOVARUN_SLEEPER_EVENT", name, sizeof name);
    if (length == 0 || length >= sizeof name)
        return nullptr;
    return CreateEventA(nullptr, TRUE, FALSE, name);
}

} // namespace

int main(int argc, char** argv) {
    // The event exists before the record says that the sleeper runs, so
    // setting it cannot be missed.
    HANDLE event = endEvent();
    if (!writeRecord(recordPath("TOVARUN_SLEEPER_OUT", "sleeper.txt"), startRecord(argc, argv)))
        return 1;
    if (!event) {
        Sleep(INFINITE);
        return 0;
    }
    WaitForSingleObject(event, INFINITE);
    CloseHandle(event);
    return kEndedByEvent;
}
