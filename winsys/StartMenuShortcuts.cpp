#include "winsys/StartMenuShortcuts.h"

#include "winsys/ComHandles.h"
#include "winsys/DelayLoad.h"

#include <windows.h>
#include <knownfolders.h>
#include <objidl.h>
#include <shlobj.h>

#include <cwchar>

namespace {

// Start menus nest a few folders deep; a cycle of links never ends.
constexpr int kDeepestFolder = 8;
// Shell links hold longer paths than MAX_PATH only where long paths are on.
constexpr int kPathCharacters = 1024;

bool HasExtension(const wchar_t* name, const wchar_t* extension) {
    const size_t nameLength = std::wcslen(name), extensionLength = std::wcslen(extension);
    return nameLength > extensionLength &&
           _wcsicmp(name + nameLength - extensionLength, extension) == 0;
}

bool IsShortcutName(const wchar_t* name) {
    return HasExtension(name, L".lnk") || HasExtension(name, L".url") ||
           HasExtension(name, L".appref-ms");
}

// One shell link object, loaded again for every shortcut: making one per
// file would cost more than reading it.
class TLinkReader {
  public:
    TLinkReader() {
        if (SUCCEEDED(delayed::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                                IID_IShellLinkW, FLink.Out())))
            FLink.QueryInterface(IID_IPersistFile, FFile);
    }

    // Fills in what the link holds; false when the file cannot be read.
    bool Read(TShortcutFile& shortcut) {
        if (!FFile || FAILED(FFile->Load(shortcut.Path.c_str(), STGM_READ)))
            return false;
        wchar_t text[kPathCharacters];
        // The link keeps the target's attributes as they were when it was
        // made: no look at the target itself.
        WIN32_FIND_DATAW target{};
        // S_FALSE and an empty text: the target is no file-system object.
        if (FLink->GetPath(text, kPathCharacters, &target, 0) == S_OK && text[0]) {
            shortcut.Target = text;
            shortcut.TargetIsFolder = (target.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        }
        if (SUCCEEDED(FLink->GetArguments(text, kPathCharacters)))
            shortcut.Arguments = text;
        if (SUCCEEDED(FLink->GetWorkingDirectory(text, kPathCharacters)))
            shortcut.WorkingDir = text;
        winsys::TComPtr<IShellLinkDataList> data;
        DWORD flags = 0;
        if (FLink.QueryInterface(IID_IShellLinkDataList, data) &&
            SUCCEEDED(data->GetFlags(&flags))) {
            shortcut.Advertised = (flags & SLDF_HAS_DARWINID) != 0;
            shortcut.RunsAsAdministrator = (flags & SLDF_RUNAS_USER) != 0;
        }
        return true;
    }

  private:
    winsys::TComPtr<IShellLinkW> FLink;
    winsys::TComPtr<IPersistFile> FFile;
};

void ListFolder(const std::wstring& folder, int depth, TLinkReader& links,
                std::vector<TShortcutFile>& shortcuts) {
    WIN32_FIND_DATAW entry{};
    winsys::TFindHandle search(FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &entry,
                                                FindExSearchNameMatch, nullptr,
                                                FIND_FIRST_EX_LARGE_FETCH));
    if (!search)
        return;
    do {
        const std::wstring path = folder + L"\\" + entry.cFileName;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            const bool isDots =
                !std::wcscmp(entry.cFileName, L".") || !std::wcscmp(entry.cFileName, L"..");
            // A linked folder may lead back up: only real subfolders.
            if (!isDots && !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                depth < kDeepestFolder)
                ListFolder(path, depth + 1, links, shortcuts);
            continue;
        }
        if (!IsShortcutName(entry.cFileName))
            continue;
        TShortcutFile shortcut;
        shortcut.Path = path;
        shortcut.IsShellLink = HasExtension(entry.cFileName, L".lnk");
        if (!shortcut.IsShellLink || links.Read(shortcut))
            shortcuts.push_back(std::move(shortcut));
    } while (FindNextFileW(search.Get(), &entry));
}

} // namespace

std::wstring StartMenuFolder(TStartMenu menu) {
    winsys::TCoTaskText path;
    REFKNOWNFOLDERID folder =
        menu == TStartMenu::User ? FOLDERID_Programs : FOLDERID_CommonPrograms;
    if (FAILED(delayed::SHGetKnownFolderPath(folder, KF_FLAG_DONT_VERIFY, nullptr, path.Out())))
        return std::wstring();
    return path.Get();
}

std::vector<TShortcutFile> ListShortcuts(const std::wstring& folder) {
    std::vector<TShortcutFile> shortcuts;
    if (folder.empty())
        return shortcuts;
    TLinkReader links;
    ListFolder(folder, 0, links, shortcuts);
    return shortcuts;
}
