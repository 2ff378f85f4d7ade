#include "shell/Regtools.h"

#include "classlib/Application.h"
#include "winsys/ComHandles.h"
#include "winsys/DelayLoad.h"
#include "classlib/Exception.h"
#include "winsys/WideText.h"
#include "winsys/WinHandles.h"

#include <objidl.h>
#include <shlobj.h>

namespace {

// The shell's verbs for files of every type stand below this key.
const char kShellKey[] = "*\\shell";
// The key name is also the menu text; "&" marks its access key.
const char kVerbName[] = "Enter &Tovarun";
// The user's own classes: open to a user who may not write the machine's.
const char kUserClassesKey[] = "Software\\Classes\\";

// A place where the verb may live: a root, and the path of "*\shell" below it.
struct TVerbPlace {
    HKEY Root;
    AnsiString ShellKey;
};

// The user's classes come first: where the system shows them merged into
// HKEY_CLASSES_ROOT, a key in both places is the user's there, and removing
// it through HKEY_CLASSES_ROOT first would leave the machine's copy behind.
const TVerbPlace kVerbPlaces[] = {
    {HKEY_CURRENT_USER, AnsiString(kUserClassesKey) + kShellKey},
    {HKEY_CLASSES_ROOT, kShellKey},
};

// "*\shell" of one place opened for reading only; the object has no open key
// when it is missing or closed to this user.
std::unique_ptr<TRegistry> OpenShellKeyToRead(const TVerbPlace& place) {
    auto registry = std::make_unique<TRegistry>();
    registry->SetRootKey(place.Root);
    registry->OpenKeyReadOnly(place.ShellKey);
    return registry;
}

// The verb's command key below the user's classes, made as needed.
std::unique_ptr<TRegistry> OpenUserCommandKey() {
    auto registry = std::make_unique<TRegistry>();
    registry->SetRootKey(HKEY_CURRENT_USER);
    registry->OpenKey(AnsiString(kUserClassesKey) + kShellKey + "\\" + kVerbName + "\\command",
                      true);
    return registry;
}

} // namespace

std::unique_ptr<TRegistry> OpenClassesRootKey(const AnsiString& path) {
    auto registry = std::make_unique<TRegistry>();
    registry->SetRootKey(HKEY_CLASSES_ROOT);
    registry->OpenKey(path, true);
    return registry;
}

bool IsContextMenuInstalled() {
    for (const TVerbPlace& place : kVerbPlaces) {
        const std::unique_ptr<TRegistry> shell = OpenShellKeyToRead(place);
        if (shell->CurrentKey() && shell->KeyExists(kVerbName))
            return true;
    }
    return false;
}

void InstallContextMenu() {
    // Both halves quoted, so that paths with blanks arrive as one argument each.
    const AnsiString command = "\"" + Application->ExeName() + "\" \"%1\"";
    try {
        OpenClassesRootKey(AnsiString(kShellKey) + "\\" + kVerbName + "\\command")
            ->WriteString("", command);
    } catch (const ERegistryException&) {
        // A standard user may not write the machine's classes; the user's own
        // serve that user just as well. Only their refusal is reported.
        OpenUserCommandKey()->WriteString("", command);
    }
}

bool UninstallContextMenu() {
    // A place that is missing, closed or refuses the delete is left as it was.
    for (const TVerbPlace& place : kVerbPlaces) {
        const std::unique_ptr<TRegistry> shell = OpenShellKeyToRead(place);
        if (shell->CurrentKey() && shell->KeyExists(kVerbName))
            shell->DeleteKey(kVerbName);
    }
    // Asked of the registry again rather than pieced together from the
    // deletes: Explorer offers the verb from any place that still holds it.
    return !IsContextMenuInstalled();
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
    winsys::TComPtr<IMalloc> allocator;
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

AnsiString ShortcutFileName(int csidl) {
    const AnsiString folder = SpecialFolderPath(csidl);
    return folder.empty() ? folder : folder + "\\Tovarun.lnk";
}

namespace {

// A shell link object with its file interface; both empty when COM cannot
// make them.
struct TShortcutLink {
    winsys::TComPtr<IShellLinkA> Link;
    winsys::TComPtr<IPersistFile> File;
};

TShortcutLink NewLink() {
    TShortcutLink made;
    if (FAILED(delayed::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IShellLinkA, made.Link.Out())) ||
        !made.Link.QueryInterface(IID_IPersistFile, made.File))
        return {};
    return made;
}

// The shortcut `fileName` as it stands, so that making it again keeps what
// the program does not set (the key the user gave it, above all); a new,
// empty one when there is none or it cannot be read.
TShortcutLink ExistingOrNewLink(const std::wstring& fileName) {
    TShortcutLink link = NewLink();
    if (link.File && FAILED(link.File->Load(fileName.c_str(), STGM_READ)))
        return NewLink(); // a failed read may have left part of the file behind
    return link;
}

} // namespace

void CreateShortcut(int csidl) {
    const AnsiString fileName = ShortcutFileName(csidl);
    if (fileName.empty())
        return;
    // Declared first, so it ends after every interface below is released.
    winsys::TComScope com;
    if (!com.Initialised())
        return;
    // The shell link object saves under a UTF-16 name.
    const std::wstring wideName = WideText(fileName);
    const TShortcutLink shortcut = ExistingOrNewLink(wideName);
    if (!shortcut.Link)
        return;
    shortcut.Link->SetPath(Application->ExeName().c_str());
    shortcut.Link->SetDescription("Meldane Tovarun");
    shortcut.Link->SetShowCmd(SW_SHOW);
    // Save replaces a shortcut of the same name; its result is not reported.
    shortcut.File->Save(wideName.c_str(), TRUE);
}
