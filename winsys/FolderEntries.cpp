/*
 * Runs one search over a folder and turns each entry that passes the filters into a full path, in
 * the order the system gives them. Without a usable folder or search the list stays empty.
 */
#include "winsys/FolderEntries.h"

#include "winsys/WinHandles.h"

#include <windows.h>

#include <cwchar>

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
        // Here continue goes to the loop's condition, so a skipped entry still moves the search
        // on.
        if (isDots || (entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) ||
            (foldersOnly && !isFolder))
            continue;
        names.push_back(folder + entry.cFileName);
    } while (FindNextFileW(search.Get(), &entry));
    return names;
}
