#include "winsys/DllSearch.h"

#include <windows.h>

namespace winsys {

bool SearchSystemFolderOnly() noexcept {
    // Asked of kernel32 by name: Windows 7 has it only with the update.
    using TSetDefaultDllDirectories = BOOL WINAPI(DWORD);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const FARPROC address = kernel ? GetProcAddress(kernel, "SetDefaultDllDirectories") : nullptr;
    const auto setDefault =
        reinterpret_cast<TSetDefaultDllDirectories*>(reinterpret_cast<void (*)()>(address));
    if (setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32))
        return true;
    SetDllDirectoryW(L"");
    return false;
}

} // namespace winsys
