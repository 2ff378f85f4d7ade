#include "winsys/StartMenuShortcuts.h"

#include "winsys/ComHandles.h"
#include "winsys/DelayLoad.h"
#include "winsys/LegacyCodePage.h"
#include "winsys/LocalizedFileNames.h"
#include "winsys/ShellLinkHeader.h"
#include "winsys/WideText.h"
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

// A link file or a desktop.ini is a few kilobytes; a bigger one is none that
// the shell made.
constexpr LONGLONG kLargestFile = 1 << 20;
// A name that the Start menu shows is short.
constexpr int kNameCharacters = 512;

// The whole file, read in one go; empty when it cannot be read or is too
// large to be a link or a desktop.ini.
std::vector<unsigned char> ReadSmallFile(const std::wstring& path) {
    const winsys::TFileHandle file(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > kLargestFile)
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
        const std::vector<unsigned char> bytes = ReadSmallFile(shortcut.Path);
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

// Text in the system's ANSI code page, as the shell reads a desktop.ini
// without a byte order mark.
std::wstring LegacyText(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(kLargestFile))
        return std::wstring();
    const UINT codePage = LegacyAnsiCodePage();
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    if (length == 0 ||
        MultiByteToWideChar(codePage, 0, bytes.data(), size, &text[0], length) != length)
        return std::wstring();
    return text;
}

bool IsSameFileName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// The text of an indirect string. The variables in its file's path
// ("@%SystemRoot%\system32\shell32.dll,-22051") are expanded first: Windows'
// own call expands them, Wine's does not.
std::wstring IndirectText(const std::wstring& source) {
    std::wstring expanded;
    if (!GrowingBufferText(
            [&source](wchar_t* buffer, unsigned long size) {
                return ExpandEnvironmentStringsW(source.c_str(), buffer, size);
            },
            expanded))
        return std::wstring();
    wchar_t text[kNameCharacters] = {};
    if (FAILED(delayed::SHLoadIndirectString(expanded.c_str(), text, kNameCharacters, nullptr)))
        return std::wstring();
    return text;
}

// Names the folder's own shortcuts (`here`, their places in `shortcuts`) as
// the shell shows them, from its desktop.ini where the shell reads it.
void TakeShownNames(const std::wstring& folder, const std::vector<size_t>& here,
                    std::vector<TShortcutFile>& shortcuts) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !IsCustomisedFolder(attributes))
        return;
    const std::vector<unsigned char> bytes = ReadSmallFile(folder + L"\\" + kDesktopIniName);
    std::vector<std::wstring> fileNames;
    for (size_t index : here)
        fileNames.push_back(shortcuts[index].Path.substr(folder.size() + 1));
    const std::vector<std::wstring> names = LocalizedNames(
        fileNames, DesktopIniText(std::string(bytes.begin(), bytes.end()), LegacyText),
        IsSameFileName, IndirectText);
    for (size_t i = 0; i < here.size(); ++i)
        shortcuts[here[i]].ShownName = names[i];
}

void ListFolder(const std::wstring& folder, int depth, TLinkReader& links,
                std::vector<TShortcutFile>& shortcuts) {
    WIN32_FIND_DATAW entry{};
    winsys::TFindHandle search(FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &entry,
                                                FindExSearchNameMatch, nullptr,
                                                FIND_FIRST_EX_LARGE_FETCH));
    if (!search)
        return;
    std::vector<size_t> here; // this folder's own shortcuts
    bool hasDesktopIni = false;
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
        if (_wcsicmp(entry.cFileName, kDesktopIniName) == 0)
            hasDesktopIni = true;
        if (!IsShortcutName(entry.cFileName))
            continue;
        TShortcutFile shortcut;
        shortcut.Path = path;
        shortcut.IsShellLink = HasExtension(entry.cFileName, L".lnk");
        if (shortcut.IsShellLink && !links.Read(shortcut))
            continue;
        here.push_back(shortcuts.size());
        shortcuts.push_back(std::move(shortcut));
    } while (FindNextFileW(search.Get(), &entry));
    if (hasDesktopIni && !here.empty())
        TakeShownNames(folder, here, shortcuts);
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
