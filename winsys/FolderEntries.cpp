#include "winsys/FolderEntries.h"

#include "winsys/DelayLoad.h"
#include "winsys/WinHandles.h"

#include <cstring>
#include <new>

std::vector<std::wstring> ListFolderEntries(const std::wstring& folder, bool foldersOnly) {
    std::vector<std::wstring> names;
    // A wildcard would make the search match other folders' entries.
    if (folder.empty() || folder.find_first_of(L"*?") != std::wstring::npos)
        return names;
    WIN32_FIND_DATAW entry{};
    winsys::TFindHandle search(FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &entry,
                                                FindExSearchNameMatch, nullptr, 0));
    if (!search)
        return names;
    do {
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool isDots =
            !std::wcscmp(entry.cFileName, L".") || !std::wcscmp(entry.cFileName, L"..");
        if (isDots || (entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) ||
            (foldersOnly && !isFolder))
            continue;
        names.push_back(folder + entry.cFileName);
    } while (FindNextFileW(search.Get(), &entry));
    return names;
}

TFolderEntries* TFolderEntries::Create(bool foldersOnly) noexcept {
    return new (std::nothrow) TFolderEntries(foldersOnly);
}

HRESULT TFolderEntries::QueryInterface(REFIID id, void** object) {
    if (!object)
        return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IEnumString))
        *object = static_cast<IEnumString*>(this);
    else if (IsEqualIID(id, IID_IACList))
        *object = static_cast<IACList*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

// The autocomplete object may use its enumerator from a thread of its own.
ULONG TFolderEntries::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&FReferences));
}

ULONG TFolderEntries::Release() {
    const LONG left = InterlockedDecrement(&FReferences);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT TFolderEntries::Next(ULONG count, LPOLESTR* names, ULONG* fetched) {
    if (!names || (count > 1 && !fetched))
        return E_POINTER;
    ULONG given = 0;
    for (; given < count && FPosition < Count(); ++given, ++FPosition) {
        const std::wstring& name = (*FNames)[FPosition];
        const size_t bytes = (name.size() + 1) * sizeof(wchar_t);
        auto* copy = static_cast<LPOLESTR>(delayed::CoTaskMemAlloc(bytes));
        if (!copy)
            break;
        std::memcpy(copy, name.c_str(), bytes);
        names[given] = copy;
    }
    if (fetched)
        *fetched = given;
    return given == count ? S_OK : S_FALSE;
}

HRESULT TFolderEntries::Skip(ULONG count) {
    const size_t left = Count() - FPosition;
    FPosition += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
}

HRESULT TFolderEntries::Reset() {
    FPosition = 0;
    return S_OK;
}

HRESULT TFolderEntries::Clone(IEnumString** copy) {
    if (!copy)
        return E_POINTER;
    TFolderEntries* clone = Create(FFoldersOnly);
    *copy = clone;
    if (!clone)
        return E_OUTOFMEMORY;
    clone->FNames = FNames;
    clone->FPosition = FPosition;
    return S_OK;
}

HRESULT TFolderEntries::Expand(LPCOLESTR folder) {
    // No exception may leave a method that the system calls.
    FNames.reset(); // nothing from the folder before, whatever happens
    FPosition = 0;
    try {
        FNames =
            std::make_shared<const TNames>(ListFolderEntries(folder ? folder : L"", FFoldersOnly));
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}
