/*
 * Builds the program list from two environment variables, read afresh at each call. PATHEXT gives
 * the extensions and their ranks, PATH the folders; SplitPathList cuts up both. Each folder's
 * matches are sorted by rank before they join the result, so the order of the folders outweighs
 * that of the extensions.
 */
#include "winsys/PathPrograms.h"

#include "winsys/WinHandles.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

namespace {

// What a name finds when PATHEXT is not set.
const wchar_t kDefaultExtensions[] = L".COM;.EXE;.BAT;.CMD";

// The first call returns the size with the terminating zero, the second the length without it: for
// a value of 4 characters, 5 and then 4.
std::wstring EnvironmentText(const wchar_t* name) {
    const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
    if (needed == 0)
        return std::wstring();
    std::wstring text(needed, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, &text[0], needed);
    // If the value grew between the two calls, the second one returns at least `needed` and the
    // buffer holds no usable text, so the result is empty.
    text.resize(length < needed ? length : 0);
    return text;
}

// The position of the name's extension in `extensions`; -1 when it is none of them.
int ExtensionRank(const wchar_t* name, const std::vector<std::wstring>& extensions) {
    // The last dot counts: "a.tar.exe" is looked up as ".exe".
    const wchar_t* dot = std::wcsrchr(name, L'.');
    if (!dot)
        return -1;
    for (size_t i = 0; i < extensions.size(); ++i)
        if (_wcsicmp(dot, extensions[i].c_str()) == 0)
            return static_cast<int>(i);
    return -1;
}

// `folder` must not be empty, since back() needs a character; SplitPathList hands out no empty
// entries.
void ListFolder(std::wstring folder, const std::vector<std::wstring>& extensions,
                std::vector<std::wstring>& programs) {
    if (folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    // A wildcard in the PATH would list other folders' files.
    if (folder.find_first_of(L"*?") != std::wstring::npos)
        return;
    WIN32_FIND_DATAW entry{};
    winsys::TFindHandle search(FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &entry,
                                                FindExSearchNameMatch, nullptr,
                                                FIND_FIRST_EX_LARGE_FETCH));
    if (!search)
        return;
    std::vector<std::pair<int, std::wstring>> found;
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const int rank = ExtensionRank(entry.cFileName, extensions);
        if (rank >= 0)
            found.emplace_back(rank, folder + entry.cFileName);
    } while (FindNextFileW(search.Get(), &entry));
    // Stable, so files of equal rank keep the order of the search. With ".COM;.EXE", b.com (rank
    // 0) comes before a.exe (rank 1).
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& program : found)
        programs.push_back(std::move(program.second));
}

} // namespace

std::vector<std::wstring> ListPathPrograms() {
    std::wstring extensionList = EnvironmentText(L"PATHEXT");
    if (extensionList.empty())
        extensionList = kDefaultExtensions;
    const std::vector<std::wstring> extensions = SplitPathList(extensionList);
    std::vector<std::wstring> programs;
    std::vector<std::wstring> listed;
    for (const std::wstring& folder : SplitPathList(EnvironmentText(L"PATH"))) {
        // The same folder twice in the PATH gives its programs once.
        if (std::any_of(listed.begin(), listed.end(), [&folder](const std::wstring& earlier) {
                return _wcsicmp(earlier.c_str(), folder.c_str()) == 0;
            }))
            continue;
        listed.push_back(folder);
        ListFolder(folder, extensions, programs);
    }
    return programs;
}
