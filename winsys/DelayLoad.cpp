/*
 * Forwards calls to system functions whose addresses are looked up at the first call, so that the
 * program has no import of them from these DLLs. Each wrapper keeps its address in a
 * function-local static, filled through LoadSystemDll and GetProcAddress. Wrappers built on
 * Resolve raise EMissingFunction when the lookup fails; those built on TryResolve are noexcept and
 * answer with E_NOTIMPL, null or no action instead. A failure of the system function itself comes
 * back unchanged as its own result.
 */
#include "winsys/DelayLoad.h"

#include <oleacc.h>
#include <shlwapi.h>

#include <stdexcept>
#include <string>

namespace delayed {

// Builds a full path from the system directory and loads that, so LoadLibraryA does not search for
// the DLL itself. For "C:\Windows\system32" (19 characters) and "shell32.dll" (11) the sum below
// is 31, well under MAX_PATH.
HMODULE LoadSystemDll(const char* dll) {
    char path[MAX_PATH];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    // Zero means the directory could not be read. When the buffer is too small the call returns
    // the size it needs, which is over MAX_PATH, so this test refuses that case too. The 1 is the
    // backslash, and >= instead of > keeps room for the terminating null, so neither lstrcatA
    // below can overrun the buffer.
    if (length == 0 || length + 1 + lstrlenA(dll) >= MAX_PATH)
        return nullptr;
    lstrcatA(path, "\\");
    lstrcatA(path, dll);
    return LoadLibraryA(path);
}

namespace {

// The address of `name` in the system DLL `dll`, typed as `Function`; null
// when the DLL or the function is missing.
template <class Function> Function* TryResolve(const char* dll, const char* name) noexcept {
    // The module is never freed: the wrappers keep the address for the rest of the run, and a
    // FreeLibrary here could leave them calling into unmapped code.
    const HMODULE module = LoadSystemDll(dll);
    const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    // Through the generic function type, which may be cast to any other.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address));
}

// As TryResolve, but a missing function raises EMissingFunction.
template <class Function> Function* Resolve(const char* dll, const char* name) {
    // A caller can use the result without a null test, because the only other way out is the
    // exception.
    Function* function = TryResolve<Function>(dll, name);
    if (!function)
        throw EMissingFunction(std::string("The system function ") + name + " is not available");
    return function;
}

} // namespace

// The pattern of the wrappers that raise. The static is initialised once, even when threads arrive
// together, and later calls go straight through the address. If Resolve throws, the static stays
// uninitialised, so the next call looks again. decltype only reads the prototype, calling
// convention included, and creates no import; the leading :: is needed because the wrapper has the
// same name inside this namespace.
BOOL GetOpenFileNameA(LPOPENFILENAMEA dialog) {
    static const auto function =
        Resolve<decltype(::GetOpenFileNameA)>("comdlg32.dll", "GetOpenFileNameA");
    return function(dialog);
}

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW info) {
    static const auto function =
        Resolve<decltype(::SHBrowseForFolderW)>("shell32.dll", "SHBrowseForFolderW");
    return function(info);
}

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE folder, LPWSTR path) {
    static const auto function =
        Resolve<decltype(::SHGetPathFromIDListW)>("shell32.dll", "SHGetPathFromIDListW");
    return function(folder, path);
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info) {
    static const auto function =
        Resolve<decltype(::ShellExecuteExA)>("shell32.dll", "ShellExecuteExA");
    return function(info);
}

// Raising here has a use for TComScope: it calls this while being constructed, so an exception
// means that no scope exists and its destructor cannot run an unmatched CoUninitialize.
HRESULT CoInitializeEx(LPVOID reserved, DWORD model) {
    static const auto function = Resolve<decltype(::CoInitializeEx)>("ole32.dll", "CoInitializeEx");
    return function(reserved, model);
}

HRESULT CoInitialize(LPVOID reserved) {
    static const auto function = Resolve<decltype(::CoInitialize)>("ole32.dll", "CoInitialize");
    return function(reserved);
}

// The pattern of the wrappers that do not raise. Here a failed lookup is remembered: the static
// holds null from then on, and every later call returns E_NOTIMPL without trying the DLL again.
// E_NOTIMPL is a failure code, so TOleScope records that nothing was initialised and skips
// OleUninitialize.
HRESULT OleInitialize(LPVOID reserved) noexcept {
    static const auto function =
        TryResolve<decltype(::OleInitialize)>("ole32.dll", "OleInitialize");
    return function ? function(reserved) : E_NOTIMPL;
}

// Only reached after OleInitialize succeeded, so ole32 is there.
void OleUninitialize() noexcept {
    static const auto function =
        TryResolve<decltype(::OleUninitialize)>("ole32.dll", "OleUninitialize");
    if (function)
        function();
}

// The two below run from holders' destructors: they must not throw. Each is
// only reached after a call into the same DLL succeeded, so it is there.
void CoUninitialize() noexcept {
    static const auto function =
        TryResolve<decltype(::CoUninitialize)>("ole32.dll", "CoUninitialize");
    if (function)
        function();
}

// TryResolve rather than Resolve, since an exception leaving a noexcept function ends the process.
// TPidl and TCoTaskText both release their memory through here.
void CoTaskMemFree(LPVOID memory) noexcept {
    static const auto function =
        TryResolve<decltype(::CoTaskMemFree)>("ole32.dll", "CoTaskMemFree");
    if (function)
        function(memory);
}

// Callers meet two kinds of failure: an HRESULT when COM refuses, and EMissingFunction when the
// function cannot be found, in which case `object` has not been written.
HRESULT CoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context, REFIID interfaceId,
                         LPVOID* object) {
    static const auto function =
        Resolve<decltype(::CoCreateInstance)>("ole32.dll", "CoCreateInstance");
    return function(classId, outer, context, interfaceId, object);
}

HRESULT CreateStreamOnHGlobal(HGLOBAL global, BOOL deleteOnRelease, LPSTREAM* stream) {
    static const auto function =
        Resolve<decltype(::CreateStreamOnHGlobal)>("ole32.dll", "CreateStreamOnHGlobal");
    return function(global, deleteOnRelease, stream);
}

LPVOID CoTaskMemAlloc(SIZE_T bytes) noexcept {
    static const auto function =
        TryResolve<decltype(::CoTaskMemAlloc)>("ole32.dll", "CoTaskMemAlloc");
    return function ? function(bytes) : nullptr;
}

HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY) noexcept {
    // Declared by the headers only for newer targets than this program's.
    using TGetDpiForMonitor = HRESULT WINAPI(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);
    // The alias has to repeat WINAPI: in a 32-bit build a call through a pointer with another
    // calling convention would unbalance the stack. On the E_NOTIMPL path `dpiX` and `dpiY` are
    // left untouched, so test the result before reading them.
    static const auto function = TryResolve<TGetDpiForMonitor>("shcore.dll", "GetDpiForMonitor");
    return function ? function(monitor, type, dpiX, dpiY) : E_NOTIMPL;
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR name, UINT length) {
    static const auto function =
        Resolve<decltype(::DragQueryFileW)>("shell32.dll", "DragQueryFileW");
    return function(drop, index, name, length);
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
    static const auto function =
        Resolve<decltype(::DragQueryPoint)>("shell32.dll", "DragQueryPoint");
    return function(drop, point);
}

// Only reached after DragQueryFileW, so shell32 is there.
void DragFinish(HDROP drop) noexcept {
    // Does nothing when the lookup fails, as a destructor has no way to report it.
    static const auto function = TryResolve<decltype(::DragFinish)>("shell32.dll", "DragFinish");
    if (function)
        function(drop);
}

HRESULT SHGetMalloc(IMalloc** allocator) {
    static const auto function = Resolve<decltype(::SHGetMalloc)>("shell32.dll", "SHGetMalloc");
    return function(allocator);
}

HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, PIDLIST_ABSOLUTE* list) {
    static const auto function = Resolve<decltype(::SHGetSpecialFolderLocation)>(
        "shell32.dll", "SHGetSpecialFolderLocation");
    return function(owner, folder, list);
}

HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID folder, DWORD flags, HANDLE token, PWSTR* path) {
    static const auto function =
        Resolve<decltype(::SHGetKnownFolderPath)>("shell32.dll", "SHGetKnownFolderPath");
    return function(folder, flags, token, path);
}

HRESULT SHGetKnownFolderItem(REFKNOWNFOLDERID folder, KNOWN_FOLDER_FLAG flags, HANDLE token,
                             REFIID interfaceId, void** item) {
    static const auto function =
        Resolve<decltype(::SHGetKnownFolderItem)>("shell32.dll", "SHGetKnownFolderItem");
    return function(folder, flags, token, interfaceId, item);
}

HRESULT SHParseDisplayName(PCWSTR name, IBindCtx* context, PIDLIST_ABSOLUTE* item, SFGAOF wanted,
                           SFGAOF* attributes) {
    static const auto function =
        Resolve<decltype(::SHParseDisplayName)>("shell32.dll", "SHParseDisplayName");
    return function(name, context, item, wanted, attributes);
}

// Comes from shlwapi.dll, not shell32.dll like most of its SH neighbours; the wrong DLL name would
// compile and fail only at the first call.
HRESULT SHLoadIndirectString(PCWSTR source, PWSTR text, UINT size, void** reserved) {
    static const auto function =
        Resolve<decltype(::SHLoadIndirectString)>("shlwapi.dll", "SHLoadIndirectString");
    return function(source, text, size, reserved);
}

HRESULT CreateStdAccessibleObject(HWND window, LONG objectId, REFIID interfaceId, void** object) {
    static const auto function =
        Resolve<decltype(::CreateStdAccessibleObject)>("oleacc.dll", "CreateStdAccessibleObject");
    return function(window, objectId, interfaceId, object);
}

LRESULT LresultFromObject(REFIID interfaceId, WPARAM wParam, LPUNKNOWN object) {
    static const auto function =
        Resolve<decltype(::LresultFromObject)>("oleacc.dll", "LresultFromObject");
    return function(interfaceId, wParam, object);
}

// Null has more than one cause: no memory, no oleaut32, or a null `text`. A string that is
// returned belongs to the caller.
BSTR SysAllocString(const OLECHAR* text) noexcept {
    static const auto function =
        TryResolve<decltype(::SysAllocString)>("oleaut32.dll", "SysAllocString");
    return function ? function(text) : nullptr;
}

DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags) {
    static const auto function =
        Resolve<decltype(::SHGetFileInfoW)>("shell32.dll", "SHGetFileInfoW");
    return function(path, attributes, info, size, flags);
}

HRESULT SHCreateItemFromParsingName(PCWSTR name, IBindCtx* context, REFIID interfaceId,
                                    void** item) {
    static const auto function = Resolve<decltype(::SHCreateItemFromParsingName)>(
        "shell32.dll", "SHCreateItemFromParsingName");
    return function(name, context, interfaceId, item);
}

HRESULT SHGetStockIconInfo(SHSTOCKICONID icon, UINT flags, SHSTOCKICONINFO* info) {
    static const auto function =
        Resolve<decltype(::SHGetStockIconInfo)>("shell32.dll", "SHGetStockIconInfo");
    return function(icon, flags, info);
}

HRESULT AssocQueryStringW(ASSOCF flags, ASSOCSTR what, LPCWSTR association, LPCWSTR extra,
                          LPWSTR out, DWORD* length) {
    static const auto function =
        Resolve<decltype(::AssocQueryStringW)>("shlwapi.dll", "AssocQueryStringW");
    return function(flags, what, association, extra, out, length);
}

HRESULT SetWindowTheme(HWND window, LPCWSTR appName, LPCWSTR idList) noexcept {
    using TSetWindowTheme = HRESULT WINAPI(HWND, LPCWSTR, LPCWSTR);
    static const auto function = TryResolve<TSetWindowTheme>("uxtheme.dll", "SetWindowTheme");
    return function ? function(window, appName, idList) : E_NOTIMPL;
}

// SetDarkTitleBar tries one attribute after another until a call succeeds. With the function
// missing, each try gets E_NOTIMPL and the loop ends in false, with no separate test for the DLL.
HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) noexcept {
    using TDwmSetWindowAttribute = HRESULT WINAPI(HWND, DWORD, LPCVOID, DWORD);
    static const auto function =
        TryResolve<TDwmSetWindowAttribute>("dwmapi.dll", "DwmSetWindowAttribute");
    return function ? function(window, attribute, value, size) : E_NOTIMPL;
}

} // namespace delayed
