#include "winsys/StartMenuShortcuts.h"

#include "winsys/ComHandles.h"
#include "winsys/DelayLoad.h"
#include "winsys/ShellLinkHeader.h"
#include "winsys/WinHandles.h"

#include <windows.h>
#include <knownfolders.h>
#include <objidl.h>
#include <shlobj.h>

#include <cstdint>
#include <cwchar>
#include <optional>
#include <vector>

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

// A link file is a few kilobytes; a bigger one is no link the shell made.
constexpr LONGLONG kLargestLink = 1 << 20;

// The whole file, read in one go; empty when it cannot be read or is too
// large to be a link.
std::vector<unsigned char> ReadLinkFile(const std::wstring& path) {
    const winsys::TFileHandle file(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > kLargestLink)
        return {};
    std::vector<unsigned char> bytes(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (bytes.empty() ||
        !ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        return {};
    bytes.resize(read);
    return bytes;
}

// A stream that holds `bytes` and stands at their start; empty when there is
// no memory for it.
winsys::TComPtr<IStream> StreamOver(const std::vector<unsigned char>& bytes) {
    winsys::TComPtr<IStream> stream;
    ULONG written = 0;
    if (FAILED(delayed::CreateStreamOnHGlobal(nullptr, TRUE,
                                              reinterpret_cast<IStream**>(stream.Out()))) ||
        FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) ||
        written != bytes.size() || FAILED(stream->Seek({}, STREAM_SEEK_SET, nullptr)))
        stream.Reset();
    return stream;
}

// Whether the target is a folder, from the attributes that the link keeps
// of it, with no look at the target. A link that keeps none (Wine's shell
// writes none) is answered by the target's attributes as they are now.
bool TargetIsFolder(std::uint32_t storedAttributes, const std::wstring& target) {
    if (storedAttributes != 0)
        return (storedAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const DWORD current = GetFileAttributesW(target.c_str());
    return current != INVALID_FILE_ATTRIBUTES && (current & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// One shell link object, loaded again for every shortcut: making one per
// file would cost more than reading it. Each file is opened once: its bytes
// go to the link object from memory, and the link's header, read from the
// same bytes, gives its flags and the target's stored attributes. (GetFlags
// and GetPath's find data give the same on Windows; Wine's computes the
// flags from what the link holds, leaving the start as administrator out,
// and asking for its find data costs more than reading the whole link.)
class TLinkReader {
  public:
    TLinkReader() {
        if (SUCCEEDED(delayed::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                                IID_IShellLinkW, FLink.Out())))
            FLink.QueryInterface(IID_IPersistStream, FStream);
    }

    // Fills in what the link holds; false when the file cannot be read.
    bool Read(TShortcutFile& shortcut) {
        const std::vector<unsigned char> bytes = ReadLinkFile(shortcut.Path);
        const std::optional<TLinkHeader> header = ReadLinkHeader(bytes.data(), bytes.size());
        if (!FStream || !header)
            return false;
        const winsys::TComPtr<IStream> stream = StreamOver(bytes);
        if (!stream || FAILED(FStream->Load(stream.Get())))
            return false;
        wchar_t text[kPathCharacters];
        // S_FALSE and an empty text: the target is no file-system object.
        if (FLink->GetPath(text, kPathCharacters, nullptr, 0) == S_OK && text[0]) {
            shortcut.Target = text;
            shortcut.TargetIsFolder = TargetIsFolder(header->TargetAttributes, shortcut.Target);
        }
        if (SUCCEEDED(FLink->GetArguments(text, kPathCharacters)))
            shortcut.Arguments = text;
        if (SUCCEEDED(FLink->GetWorkingDirectory(text, kPathCharacters)))
            shortcut.WorkingDir = text;
        shortcut.Advertised = (header->Flags & SLDF_HAS_DARWINID) != 0;
        shortcut.RunsAsAdministrator = (header->Flags & SLDF_RUNAS_USER) != 0;
        return true;
    }

  private:
    winsys::TComPtr<IShellLinkW> FLink;
    winsys::TComPtr<IPersistStream> FStream;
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
