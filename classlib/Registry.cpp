#include "classlib/Registry.h"

#include "classlib/Exception.h"

#include <vector>

namespace {

// The names of the direct subkeys of `key`, read before any is deleted:
// deleting while enumerating would shift the indices.
std::vector<AnsiString> SubkeyNames(HKEY key) {
    std::vector<AnsiString> names;
    char name[256]; // a key name has at most 255 characters
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

// RegDeleteKey removes only a key without subkeys, so the tree goes from the
// bottom up. A child that cannot be removed makes the final delete fail.
LONG DeleteTree(HKEY parent, const AnsiString& name) {
    winsys::TRegKey key;
    if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE,
                      key.Out()) == ERROR_SUCCESS) {
        for (const AnsiString& child : SubkeyNames(key.Get()))
            DeleteTree(key.Get(), child);
        key.Reset();
    }
    return RegDeleteKeyA(parent, name.c_str());
}

} // namespace

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() = default;

bool TRegistry::Succeeded(LONG error) {
    FLastError = error;
    return error == ERROR_SUCCESS;
}

void TRegistry::SetRootKey(HKEY root) {
    CloseKey();
    FRootKey = root;
}

bool TRegistry::OpenKey(const AnsiString& path, bool canCreate) {
    return Open(path, canCreate, KEY_ALL_ACCESS);
}

bool TRegistry::OpenKeyReadOnly(const AnsiString& path) {
    return Open(path, false, KEY_READ);
}

bool TRegistry::Open(const AnsiString& path, bool canCreate, REGSAM access) {
    HKEY base = BaseKey();
    AnsiString relative = path;
    if (!relative.empty() && relative[0] == '\\') {
        base = FRootKey;
        relative.erase(0, 1);
    }
    winsys::TRegKey opened;
    const LONG error =
        canCreate ? RegCreateKeyExA(base, relative.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    access, nullptr, opened.Out(), nullptr)
                  : RegOpenKeyExA(base, relative.c_str(), 0, access, opened.Out());
    if (!Succeeded(error))
        return false;
    FCurrentKey = std::move(opened);
    return true;
}

void TRegistry::CloseKey() {
    FCurrentKey.Reset();
}

bool TRegistry::KeyExists(const AnsiString& name) {
    winsys::TRegKey subkey;
    return Succeeded(RegOpenKeyExA(BaseKey(), name.c_str(), 0,
                                   READ_CONTROL | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE,
                                   subkey.Out()));
}

bool TRegistry::DeleteKey(const AnsiString& name) {
    // An empty name would stand for the base key itself and wipe it.
    if (name.empty())
        return Succeeded(ERROR_INVALID_PARAMETER);
    return Succeeded(DeleteTree(BaseKey(), name));
}

void TRegistry::WriteString(const AnsiString& name, const AnsiString& value) {
    // With no key open there is nothing to write into; the error of the open
    // that failed is kept.
    const bool written =
        FCurrentKey && Succeeded(RegSetValueExA(FCurrentKey.Get(), name.c_str(), 0, REG_SZ,
                                                reinterpret_cast<const BYTE*>(value.c_str()),
                                                static_cast<DWORD>(value.size() + 1)));
    if (!written)
        throw ERegistryException("Failed to set data for '" + name + "'");
}
