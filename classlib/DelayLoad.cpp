#include "classlib/DelayLoad.h"

#include "classlib/Exception.h"

namespace delayed {
namespace {

// Loads a DLL from the system folder only, never from the current or the
// program's folder, where a planted copy could stand. It stays loaded for the
// rest of the process.
HMODULE LoadSystemDll(const char* dll) {
    char path[MAX_PATH];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length + 1 + lstrlenA(dll) >= MAX_PATH)
        return nullptr;
    lstrcatA(path, "\\");
    lstrcatA(path, dll);
    return LoadLibraryA(path);
}

// The address of `name` in the system DLL `dll`, typed as `Function`.
template <class Function> Function* Resolve(const char* dll, const char* name) {
    const HMODULE module = LoadSystemDll(dll);
    const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    if (!address)
        throw Exception(AnsiString("The system function ") + name + " is not available");
    // Through the generic function type, which may be cast to any other.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address));
}

} // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA dialog) {
    static const auto function =
        Resolve<decltype(::GetOpenFileNameA)>("comdlg32.dll", "GetOpenFileNameA");
    return function(dialog);
}

PIDLIST_ABSOLUTE SHBrowseForFolderA(LPBROWSEINFOA info) {
    static const auto function =
        Resolve<decltype(::SHBrowseForFolderA)>("shell32.dll", "SHBrowseForFolderA");
    return function(info);
}

BOOL SHGetPathFromIDListA(PCIDLIST_ABSOLUTE folder, LPSTR path) {
    static const auto function =
        Resolve<decltype(::SHGetPathFromIDListA)>("shell32.dll", "SHGetPathFromIDListA");
    return function(folder, path);
}

HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT showCommand) {
    static const auto function = Resolve<decltype(::ShellExecuteA)>("shell32.dll", "ShellExecuteA");
    return function(owner, verb, file, parameters, directory, showCommand);
}

HRESULT CoInitialize(LPVOID reserved) {
    static const auto function = Resolve<decltype(::CoInitialize)>("ole32.dll", "CoInitialize");
    return function(reserved);
}

void CoUninitialize() {
    static const auto function = Resolve<decltype(::CoUninitialize)>("ole32.dll", "CoUninitialize");
    function();
}

void CoTaskMemFree(LPVOID memory) {
    static const auto function = Resolve<decltype(::CoTaskMemFree)>("ole32.dll", "CoTaskMemFree");
    function(memory);
}

} // namespace delayed
