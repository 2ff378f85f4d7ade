#include "app/DropFilter.h"

namespace {

// Not in the headers: the message in which the system hands the drop's data
// block across to the receiving process, before WM_DROPFILES.
constexpr UINT WM_COPYGLOBALDATA = 0x0049;

// A drop from Explorer arrives in these; all of them must pass.
constexpr UINT kDropMessages[] = {WM_DROPFILES, WM_COPYDATA, WM_COPYGLOBALDATA};

} // namespace

bool LetDropsThrough(HWND window, TMessageFilterCall allow) {
    bool allAllowed = true;
    for (const UINT message : kDropMessages)
        allAllowed = allow(window, message, MSGFLT_ALLOW, nullptr) && allAllowed;
    return allAllowed;
}
