#include "shell/ShortcutKey.h"

#include "winsys/ComHandles.h"
#include "winsys/DelayLoad.h"
#include "winsys/WideText.h"
#include "winsys/WinHandles.h"

#include <objidl.h>
#include <shlobj.h>

#include <cstring>
#include <optional>

namespace {

// The show command that the file itself holds. The link object reads every
// value but minimised and maximised as "normal" (the format tells readers
// to), so a load and save through it would turn the 5 (SW_SHOW) that the
// program's shortcuts carry into 1: the value is taken from the file's fixed
// header (76 bytes, its size first, the show command at 60) and given back.
std::optional<DWORD> StoredShowCommand(const std::wstring& fileName) {
    constexpr DWORD kHeaderSize = 0x4C, kShowCommandOffset = 0x3C;
    winsys::TFileHandle file(CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BYTE header[kHeaderSize];
    DWORD read = 0;
    if (!file || !ReadFile(file.Get(), header, kHeaderSize, &read, nullptr) || read != kHeaderSize)
        return std::nullopt;
    DWORD size = 0, showCommand = 0;
    memcpy(&size, header, sizeof size);
    memcpy(&showCommand, header + kShowCommandOffset, sizeof showCommand);
    if (size != kHeaderSize)
        return std::nullopt;
    return showCommand;
}

// A shell link object holding the shortcut `fileName` as read from the disk,
// with its file interface; both empty when it cannot be read. COM must be
// initialised for as long as they live.
struct TLoadedLink {
    winsys::TComPtr<IShellLinkW> Link;
    winsys::TComPtr<IPersistFile> File;
};

TLoadedLink LoadLink(const std::wstring& fileName, DWORD mode) {
    TLoadedLink loaded;
    if (FAILED(delayed::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IShellLinkW, loaded.Link.Out())) ||
        !loaded.Link.QueryInterface(IID_IPersistFile, loaded.File) ||
        FAILED(loaded.File->Load(fileName.c_str(), mode)))
        return {};
    return loaded;
}

} // namespace

bool ReadShortcutKey(const AnsiString& fileName, WORD& key) {
    // Declared first, so it ends after the interfaces are released.
    winsys::TComScope com;
    if (!com.Initialised())
        return false;
    const TLoadedLink loaded = LoadLink(WideText(fileName), STGM_READ);
    WORD stored = 0;
    if (!loaded.Link || FAILED(loaded.Link->GetHotkey(&stored)))
        return false;
    key = stored;
    return true;
}

bool WriteShortcutKey(const AnsiString& fileName, WORD key) {
    winsys::TComScope com;
    if (!com.Initialised())
        return false;
    const std::wstring wideName = WideText(fileName);
    const TLoadedLink loaded = LoadLink(wideName, STGM_READWRITE);
    if (!loaded.Link)
        return false;
    if (const std::optional<DWORD> showCommand = StoredShowCommand(wideName))
        loaded.Link->SetShowCmd(static_cast<int>(*showCommand));
    return SUCCEEDED(loaded.Link->SetHotkey(key)) &&
           SUCCEEDED(loaded.File->Save(wideName.c_str(), TRUE));
}
