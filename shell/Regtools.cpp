#include "shell/Regtools.h"

#include "classlib/Application.h"
#include "classlib/DelayLoad.h"
#include "classlib/WideText.h"
#include "classlib/WinHandles.h"

#include <objidl.h>
#include <shlobj.h>

namespace {

// The shell's verbs for files of every type stand below this key.
const char kShellKey[] = "*\\shell";
// The key name is also the menu text; "&" marks its access key.
const char kVerbName[] = "Enter &Tovarun";

} // namespace

std::unique_ptr<TRegistry> OpenClassesRootKey(const AnsiString& path) {
    auto registry = std::make_unique<TRegistry>();
    registry->SetRootKey(HKEY_CLASSES_ROOT);
    registry->OpenKey(path, true);
    return registry;
}

bool IsContextMenuInstalled() {
    const std::unique_ptr<TRegistry> shell = OpenClassesRootKey(kShellKey);
    return shell->CurrentKey() && shell->KeyExists(kVerbName);
}

void InstallContextMenu() {
    const std::unique_ptr<TRegistry> command =
        OpenClassesRootKey(AnsiString(kShellKey) + "\\" + kVerbName + "\\command");
    // Both halves quoted, so that paths with blanks arrive as one argument each.
    command->WriteString("", "\"" + Application->ExeName() + "\" \"%1\"");
}

void UninstallContextMenu() {
    const std::unique_ptr<TRegistry> shell = OpenClassesRootKey(kShellKey);
    if (shell->CurrentKey() && shell->KeyExists(kVerbName))
        shell->DeleteKey(kVerbName);
}

namespace {

// An item identifier list handed out by the shell, freed with the shell's
// allocator.
class TShellPidl {
  public:
    explicit TShellPidl(IMalloc* allocator) : FAllocator(allocator) {}
    TShellPidl(const TShellPidl&) = delete;
    TShellPidl& operator=(const TShellPidl&) = delete;
    ~TShellPidl() {
        if (FList)
            FAllocator->Free(FList);
    }
    PIDLIST_ABSOLUTE Get() const { return FList; }
    PIDLIST_ABSOLUTE* Out() { return &FList; }

  private:
    IMalloc* FAllocator;
    PIDLIST_ABSOLUTE FList = nullptr;
};

// The file-system path of a special folder; empty when it has none.
AnsiString SpecialFolderPath(int csidl) {
    classlib::TComPtr<IMalloc> allocator;
    if (FAILED(delayed::SHGetMalloc(reinterpret_cast<IMalloc**>(allocator.Out()))))
        return "";
    TShellPidl folder(allocator.Get());
    if (FAILED(delayed::SHGetSpecialFolderLocation(nullptr, csidl, folder.Out())))
        return "";
    // The wide form: its buffer holds MAX_PATH characters, where the 8-bit
    // form's holds MAX_PATH bytes, too few for a long folder name in UTF-8.
    wchar_t path[MAX_PATH] = {};
    if (!delayed::SHGetPathFromIDListW(folder.Get(), path))
        return "";
    return NarrowText(path);
}

} // namespace

void CreateShortcut(int csidl) {
    const AnsiString folder = SpecialFolderPath(csidl);
    if (folder.empty())
        return;
    // Declared first, so it ends after every interface below is released.
    classlib::TComScope com;
    if (!com.Initialised())
        return;
    classlib::TComPtr<IShellLinkA> link;
    if (FAILED(delayed::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IShellLinkA, link.Out())))
        return;
    link->SetPath(Application->ExeName().c_str());
    link->SetDescription("Meldane Tovarun");
    link->SetShowCmd(SW_SHOW);
    classlib::TComPtr<IPersistFile> file;
    if (!link.QueryInterface(IID_IPersistFile, file))
        return;
    // Save replaces a shortcut of the same name; its result is not reported.
    // The shell link object saves under a UTF-16 name.
    file->Save(WideText(folder + "\\Tovarun.lnk").c_str(), TRUE);
}
