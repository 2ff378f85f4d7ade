// A file drop that a test asks the drop hook (drophook.dll) to deliver inside
// the program that receives it. The test writes the request into the file
// mapping named DropRequestName(its process id) and posts the registered
// message kDropRequestMessage to the receiving window with its process id as
// lParam; the hook, running in the receiving program, builds the drop there
// and sets the event DropDoneName(id) once the message has become
// WM_DROPFILES.
#pragma once

#include <windows.h>

#include <string>

namespace drop {

constexpr wchar_t kDropRequestMessage[] = L"TovarunTestDropFiles";
// Room for the names: plenty for a few paths.
constexpr DWORD kMaxNameChars = 16384;

struct DropRequest {
    POINT Point; // in client coordinates of the receiving window
    BOOL NonClient;
    // The full paths, each ended by a zero, and one more zero after the last.
    wchar_t Names[kMaxNameChars];
};

inline std::wstring DropRequestName(DWORD testProcess) {
    return L"TovarunTestDropRequest-" + std::to_wstring(testProcess);
}
inline std::wstring DropDoneName(DWORD testProcess) {
    return L"TovarunTestDropDone-" + std::to_wstring(testProcess);
}

} // namespace drop
