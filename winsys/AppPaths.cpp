#include "winsys/AppPaths.h"

#include "winsys/WinHandles.h"

#include <windows.h>

namespace {

const wchar_t kAppPathsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths";
// Registry key names are at most 255 characters.
constexpr DWORD kKeyNameCharacters = 256;

// The default value of `key` as text, REG_EXPAND_SZ and REG_SZ alike
// expanded; false when it has none.
bool DefaultText(HKEY key, std::wstring& text) {
    DWORD type = 0, bytes = 0;
    if (RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || bytes < sizeof(wchar_t))
        return false;
    std::wstring raw(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(&raw[0]), &bytes) !=
        ERROR_SUCCESS)
        return false;
    raw.resize(wcsnlen(raw.c_str(), raw.size()));
    const DWORD needed = ExpandEnvironmentStringsW(raw.c_str(), nullptr, 0);
    if (needed == 0)
        return false;
    text.assign(needed, L'\0');
    if (ExpandEnvironmentStringsW(raw.c_str(), &text[0], needed) == 0)
        return false;
    text.resize(wcsnlen(text.c_str(), text.size()));
    return !text.empty();
}

void ListView(HKEY root, REGSAM view, std::vector<TAppPath>& found) {
    winsys::TRegKey appPaths;
    if (RegOpenKeyExW(root, kAppPathsKey, 0, KEY_READ | view, appPaths.Out()) != ERROR_SUCCESS)
        return;
    for (DWORD index = 0;; ++index) {
        wchar_t name[kKeyNameCharacters];
        DWORD length = kKeyNameCharacters;
        const LONG result =
            RegEnumKeyExW(appPaths.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            break; // the end, or a key that cannot be listed
        winsys::TRegKey program;
        TAppPath entry{name, {}};
        if (RegOpenKeyExW(appPaths.Get(), name, 0, KEY_QUERY_VALUE | view, program.Out()) ==
                ERROR_SUCCESS &&
            DefaultText(program.Get(), entry.Path))
            found.push_back(std::move(entry));
    }
}

} // namespace

std::vector<TAppPath> ListAppPaths() {
    std::vector<TAppPath> found;
    ListView(HKEY_CURRENT_USER, 0, found);
    // A 32-bit program sees the machine's 32-bit view unless it asks for the
    // other; a 64-bit one the reverse. 32-bit Windows ignores both flags.
    ListView(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, found);
    ListView(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, found);
    return found;
}
