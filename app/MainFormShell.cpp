// The main window's menu items for the shell (the Explorer verb, the
// shortcuts and their key) and for the About window.
#include "app/AboutBoxCPP.h"
#include "app/MainFormCPP.h"
#include "app/ShortcutKeyCPP.h"
#include "app/VerbRemoval.h"

#include "shell/Regtools.h"

#include <shlobj.h>

#include <memory>

// Runs each time the "&Context Menu" submenu is about to open, by mouse or key:
// the mark shows the registry as it is now, in the machine's classes or the
// user's, also when another copy changed it. Looking changes nothing there.
void TMainForm::ContextMenu1Click(TObject*) {
    ContextMenuEnabled->SetChecked(IsContextMenuInstalled());
}

// The item does not check itself; the mark is read again when the submenu
// opens. An install that both places refuse raises (the error box); a
// removal that leaves the verb in place says so.
void TMainForm::ContextMenuEnabledClick(TObject*) {
    if (ContextMenuEnabled->Checked())
        RemoveContextMenuOrTell(Handle());
    else
        InstallContextMenu();
}

void TMainForm::Desktop1Click(TObject*) {
    CreateShortcut(CSIDL_DESKTOP);
}

void TMainForm::SendTo1Click(TObject*) {
    CreateShortcut(CSIDL_SENDTO);
}

void TMainForm::StartMenu1Click(TObject*) {
    CreateShortcut(CSIDL_PROGRAMS);
}

// A fresh window for each showing, as for the About window.
void TMainForm::ShortcutKey1Click(TObject*) {
    std::unique_ptr<TShortcutKey> window(new TShortcutKey(this));
    ShortcutKey = window.get();
    struct TForget {
        ~TForget() { ShortcutKey = nullptr; }
    } forget; // ends before the window is deleted, on every path
    window->ShowModal();
}

// A fresh About window for each showing, owned by this one and gone when it
// closes; the main window is disabled meanwhile.
void TMainForm::About1Click(TObject*) {
    std::unique_ptr<TAboutBox> box(new TAboutBox(this));
    AboutBox = box.get();
    struct TForget {
        ~TForget() { AboutBox = nullptr; }
    } forget; // ends before the box is deleted, on every path
    box->ShowModal();
}
