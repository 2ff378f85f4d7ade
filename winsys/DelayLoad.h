#pragma once
// System functions that the program needs only when the user acts: the file
// and folder pickers, COM for the folder picker and the shortcuts, and the
// shell's launch and special folders. Their DLLs are loaded on the first call
// instead of at start-up, so a start maps only what the window needs. Each function is the system's
// own, called through its address; a missing one raises EMissingFunction.
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>
#include <shellscalingapi.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <shobjidl.h>

#include <stdexcept>

namespace delayed {

// A system function that this Windows does not have; its text names it.
class EMissingFunction : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Loads a DLL from the system folder only, never from the current or the
// program's folder, where a planted copy could stand; null when it cannot.
// It stays loaded for the rest of the process.
HMODULE LoadSystemDll(const char* dll);

BOOL GetOpenFileNameA(LPOPENFILENAMEA dialog);

// The wide forms: their path buffers hold MAX_PATH characters, where the
// 8-bit forms hold MAX_PATH bytes, too few for a long path in UTF-8.
PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW info);
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE folder, LPWSTR path);
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);

HRESULT SHGetMalloc(IMalloc** allocator);
HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, PIDLIST_ABSOLUTE* list);
// A known folder's path (freed with CoTaskMemFree) and its shell item.
HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID folder, DWORD flags, HANDLE token, PWSTR* path);
HRESULT SHGetKnownFolderItem(REFKNOWNFOLDERID folder, KNOWN_FOLDER_FLAG flags, HANDLE token,
                             REFIID interfaceId, void** item);
// The item that a name stands for in the shell's namespace (a path, or a
// "shell:" name); the list is freed with CoTaskMemFree.
HRESULT SHParseDisplayName(PCWSTR name, IBindCtx* context, PIDLIST_ABSOLUTE* item, SFGAOF wanted,
                           SFGAOF* attributes);
// The text of an indirect string ("@file,-id") from its module's resources
// (shlwapi).
HRESULT SHLoadIndirectString(PCWSTR source, PWSTR text, UINT size, void** reserved);

HRESULT CoInitialize(LPVOID reserved);
// The window thread's apartment, with OLE's clipboard and drag and drop.
// Never raises (it runs before the program's error handling): without ole32
// it fails with E_NOTIMPL.
HRESULT OleInitialize(LPVOID reserved) noexcept;
// Never throws: called from a holder's destructor.
void OleUninitialize() noexcept;
HRESULT CoInitializeEx(LPVOID reserved, DWORD model);
// These two never throw: they are called from holders' destructors.
void CoUninitialize() noexcept;
void CoTaskMemFree(LPVOID memory) noexcept;
HRESULT CoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context, REFIID interfaceId,
                         LPVOID* object);
// A stream over memory of its own (`global` null: it allocates and frees it).
HRESULT CreateStreamOnHGlobal(HGLOBAL global, BOOL deleteOnRelease, LPSTREAM* stream);
// Null when there is no memory, or no ole32 (a caller that hands out COM
// memory has always made a COM object first, so it is there).
LPVOID CoTaskMemAlloc(SIZE_T bytes) noexcept;

// The DPI of a monitor (shcore, Windows 8.1 on). Never raises: where this
// Windows lacks it, it fails with E_NOTIMPL.
HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY) noexcept;

// The files of a drop (WM_DROPFILES). DragFinish runs from a holder's
// destructor: it never throws.
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR name, UINT length);
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
void DragFinish(HDROP drop) noexcept;

// What screen readers ask for (oleacc, and oleaut32 for its texts): loaded at
// the first WM_GETOBJECT, never at start-up.
HRESULT CreateStdAccessibleObject(HWND window, LONG objectId, REFIID interfaceId, void** object);
LRESULT LresultFromObject(REFIID interfaceId, WPARAM wParam, LPUNKNOWN object);
// Null when there is no memory; never raises (called from COM methods, after
// oleacc has loaded oleaut32).
BSTR SysAllocString(const OLECHAR* text) noexcept;

// The icons of the suggestions, read on the icon worker: a file's or type's
// icon and where it lies, a shell item by its parsing name, the system's
// stock icons, and what a type or URL scheme is registered with (shlwapi).
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags);
HRESULT SHCreateItemFromParsingName(PCWSTR name, IBindCtx* context, REFIID interfaceId,
                                    void** item);
HRESULT SHGetStockIconInfo(SHSTOCKICONID icon, UINT flags, SHSTOCKICONINFO* info);
HRESULT AssocQueryStringW(ASSOCF flags, ASSOCSTR what, LPCWSTR association, LPCWSTR extra,
                          LPWSTR out, DWORD* length);

// Dark mode's calls (uxtheme, dwmapi), loaded only for a window drawn dark.
// Neither raises: where this Windows lacks them, they fail with E_NOTIMPL and
// the window keeps the system's look.
HRESULT SetWindowTheme(HWND window, LPCWSTR appName, LPCWSTR idList) noexcept;
HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) noexcept;

} // namespace delayed
