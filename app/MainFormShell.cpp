// The main window's menu items for the shell (the Explorer verb, the
// shortcuts and their key) and for the About window.
#include "app/AboutBoxCPP.h"
#include "app/MainFormCPP.h"
#include "app/ShortcutKeyCPP.h"
#include "app/VerbRemoval.h"

#include "shell/Regtools.h"

#include <shlobj.h>

#include <memory>

namespace {

// A fresh window for each showing, owned by the main window and gone when it
// closes; the main window is disabled meanwhile. `instance` (the window's
// global) names it only while it is shown.
template <class TWindow> void ShowFreshModal(TMainForm* owner, TWindow*& instance) {
    std::unique_ptr<TWindow> window(new TWindow(owner));
    instance = window.get();
    struct TForget {
        TWindow*& Instance;
        ~TForget() { Instance = nullptr; }
    } forget{instance}; // ends before the window is deleted, on every path
    window->ShowModal();
}

} // namespace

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

void TMainForm::ShortcutKey1Click(TObject*) {
    ShowFreshModal<TShortcutKey>(this, ShortcutKey);
}

void TMainForm::About1Click(TObject*) {
    ShowFreshModal<TAboutBox>(this, AboutBox);
}
