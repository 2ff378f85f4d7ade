// What waits for the window to show, so that a long history costs the start
// nothing: the program field's suggestions made ready for its first
// keystroke, then the history lists filled. Slice by slice, each slice a few
// milliseconds, one after the other while nothing else waits, and after the
// input when the user types or moves the mouse meanwhile. Whatever asks a
// list for its entries before the fill ends (its drop-down, the save at the
// end, a launch) completes that list first; a field's suggestions read the
// loaded text.
#include "app/MainFormCPP.h"

#include <chrono>

namespace {

// Posted for the next slice while no input waits: a posted message comes
// before the paint and the timers, so the fill runs without a pause.
constexpr UINT WM_FILLHISTORY = WM_APP + 0x20;
// After input, the next slice waits on this timer: a timer comes after the
// input, so the keys and clicks go first.
constexpr UINT_PTR kFillHistoryTimer = 22;

// A slice is over after this long; a frame at 60 Hz is 16 ms.
constexpr std::chrono::milliseconds kSliceTime(4);
// Entries added between two looks at the input queue (a few tenths of a
// millisecond under Wine).
constexpr std::size_t kEntriesPerLook = 256;

bool InputWaits() {
    return HIWORD(GetQueueStatus(QS_INPUT)) != 0;
}

} // namespace

bool TMainForm::HistoryFillPending() const {
    return cbProgram->FillPending() || cbParameters->FillPending() || cbWorkingDir->FillPending();
}

bool TMainForm::HistoryFillMessage(UINT Message, WPARAM wParam) {
    switch (Message) {
    case WM_SHOWWINDOW:
        if (wParam)
            PostMessageA(Handle(), WM_FILLHISTORY, 0, 0);
        return false; // the window's own handling goes on
    case WM_TIMER:
        if (wParam != kFillHistoryTimer)
            return false;
        KillTimer(Handle(), kFillHistoryTimer);
        FillHistorySlice(true);
        return true;
    case WM_FILLHISTORY:
        FillHistorySlice(false);
        return true;
    default:
        return false;
    }
}

void TMainForm::FillHistorySlice(bool AfterInput) {
    // Input that came since the last slice goes first, and the paint with
    // it: both come before the timer.
    if (!AfterInput && InputWaits()) {
        SetTimer(Handle(), kFillHistoryTimer, USER_TIMER_MINIMUM, nullptr);
        return;
    }
    // What waits to be painted is painted first, the window's first paint
    // too: the posted slices come before any paint and would keep it waiting
    // until the lists are full.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Each step of the preparation is a slice of its own.
    if (!PrepareSuggestionsStep() && !FillHistoryFor(kSliceTime))
        return;
    if (InputWaits())
        SetTimer(Handle(), kFillHistoryTimer, USER_TIMER_MINIMUM, nullptr);
    else
        PostMessageA(Handle(), WM_FILLHISTORY, 0, 0);
}

bool TMainForm::FillHistoryFor(std::chrono::milliseconds Time) {
    const auto end = std::chrono::steady_clock::now() + Time;
    // Some entries go in each time, whatever waits, so the fill always ends.
    bool more = false;
    do {
        more = false;
        for (TComboBox* list : {cbProgram, cbParameters, cbWorkingDir})
            if (list->FillSomeItems(kEntriesPerLook)) {
                more = true;
                break;
            }
    } while (more && !InputWaits() && std::chrono::steady_clock::now() < end);
    return HistoryFillPending();
}
