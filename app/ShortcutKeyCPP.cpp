#include "app/ShortcutKeyCPP.h"

#include "app/ShortcutKeyValue.h"
#include "classlib/Application.h"
#include "shell/Regtools.h"
#include "shell/ShortcutKey.h"

#include <commctrl.h>
#include <shlobj.h>

#include <optional>

TShortcutKey* ShortcutKey = nullptr;

namespace {

// The key of the program's shortcut in a special folder; nullopt when there
// is none.
std::optional<std::uint16_t> ProgramShortcutKey(int csidl) {
    WORD key = 0;
    const AnsiString fileName = ShortcutFileName(csidl);
    if (fileName.empty() || !ReadShortcutKey(fileName, key))
        return std::nullopt;
    return key;
}

// Gives the program's shortcut in a special folder the key, if it is there.
void SetProgramShortcutKey(int csidl, WORD key) {
    const AnsiString fileName = ShortcutFileName(csidl);
    if (!fileName.empty())
        WriteShortcutKey(fileName, key);
}

} // namespace

TShortcutKey::TShortcutKey(TComponent* Owner) : TForm(Owner) {
    LoadLayout("TSHORTCUTKEY");
    AppIcon = Find<TImage>("AppIcon");
    Label1 = Find<TLabel>("Label1");
    HotKey1 = Find<THotKey>("HotKey1");
    Label2 = Find<TLabel>("Label2");
    Button1 = Find<TButton>("Button1");
    Button2 = Find<TButton>("Button2");
    BindHandlers({
        Handler("FormCreate", this, &TShortcutKey::FormCreate),
        Handler("Button1Click", this, &TShortcutKey::Button1Click),
        Handler("Button2Click", this, &TShortcutKey::Button2Click),
    });
    DoCreate();
}

void TShortcutKey::FormCreate(TObject*) {
    AppIcon->SetIconResource(Application->IconName());
    // Windows gives a shortcut's key to its target everywhere: a key alone or
    // with Shift only would fire while typing elsewhere, and Ctrl or Alt with
    // a key alone would take a common shortcut (Ctrl+C, Alt+F) from every
    // other program. The field makes any of them Ctrl+Alt with that key, as
    // the shell's own dialogs do.
    HotKey1->SetRules(HKCOMB_NONE | HKCOMB_S | HKCOMB_C | HKCOMB_A, HOTKEYF_CONTROL | HOTKEYF_ALT);
    HotKey1->SetHotKey(FieldValueFromLink(
        OfferedShortcutKey(ProgramShortcutKey(CSIDL_PROGRAMS), ProgramShortcutKey(CSIDL_DESKTOP))));
}

// The Start menu shortcut carries the key, made when it is missing; the
// Desktop one only when it exists. A key erased in the field makes no new
// shortcut and leaves both without a key. Failures are silent, as for the
// menu's shortcut items.
void TShortcutKey::Button1Click(TObject*) {
    const WORD key = LinkKeyFromField(HotKey1->HotKey());
    if (key != 0 && !ProgramShortcutKey(CSIDL_PROGRAMS))
        CreateShortcut(CSIDL_PROGRAMS);
    SetProgramShortcutKey(CSIDL_PROGRAMS, key);
    SetProgramShortcutKey(CSIDL_DESKTOP, key);
    ModalResult = mrOk;
    Close();
}

void TShortcutKey::Button2Click(TObject*) {
    ModalResult = mrCancel;
    Close();
}
