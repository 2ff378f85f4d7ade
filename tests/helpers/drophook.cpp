// drophook.dll: a message hook (WH_GETMESSAGE) that turns a test's request
// into a file drop inside the program that receives it, the way a drag from
// Explorer arrives: a movable memory block of that program holding a DROPFILES
// header and the double-zero-terminated list of wide names, handed to the
// window as WM_DROPFILES. A handle made by another process would mean nothing
// there, so the block must be made by the receiving program itself.
#include "DropRequest.h"

#include <shlobj.h>

#include <cstring>

namespace {

// The drop block for the request of `testProcess`; null when there is none.
HGLOBAL BuildDrop(DWORD testProcess) {
    HANDLE mapping =
        OpenFileMappingW(FILE_MAP_READ, FALSE, drop::DropRequestName(testProcess).c_str());
    if (!mapping)
        return nullptr;
    HGLOBAL block = nullptr;
    if (auto* request = static_cast<const drop::DropRequest*>(
            MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(drop::DropRequest)))) {
        // The names run up to the first empty one.
        size_t chars = 0;
        while (chars + 1 < drop::kMaxNameChars && request->Names[chars] != L'\0')
            chars += wcslen(request->Names + chars) + 1;
        const size_t bytes = sizeof(DROPFILES) + (chars + 1) * sizeof(wchar_t);
        block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        if (auto* files = block ? static_cast<DROPFILES*>(GlobalLock(block)) : nullptr) {
            files->pFiles = sizeof(DROPFILES);
            files->pt = request->Point;
            files->fNC = request->NonClient;
            files->fWide = TRUE;
            std::memcpy(files + 1, request->Names, chars * sizeof(wchar_t));
            GlobalUnlock(block);
        }
        UnmapViewOfFile(request);
    }
    CloseHandle(mapping);
    return block;
}

void SignalDone(DWORD testProcess) {
    if (HANDLE done =
            OpenEventW(EVENT_MODIFY_STATE, FALSE, drop::DropDoneName(testProcess).c_str())) {
        SetEvent(done);
        CloseHandle(done);
    }
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    DeliverDropFiles(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT requestMessage = RegisterWindowMessageW(drop::kDropRequestMessage);
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == requestMessage) {
        const auto testProcess = static_cast<DWORD>(message->lParam);
        HGLOBAL block = BuildDrop(testProcess);
        message->message = block ? WM_DROPFILES : WM_NULL;
        message->wParam = reinterpret_cast<WPARAM>(block);
        message->lParam = 0;
        SignalDone(testProcess);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
