// The main window: construction and the handlers of the window itself.
#include "app/MainFormCPP.h"

#include "classlib/Application.h"
#include "winsys/ComHandles.h"
#include "winsys/DelayLoad.h"
#include "classlib/Params.h"
#include "winsys/WideText.h"

TMainForm* MainForm = nullptr;

namespace {

// The states of chWait and chVerify when console mode was last switched on.
bool SavedWaitChecked = false;
bool SavedVerifyChecked = false;

} // namespace

// The Tag is a pointer kept as an integer, and the cast back cannot check it: a sender's Tag must
// be 0 or the address of a combo box. A Tag of 0, or a sender that is no component, gives nullptr,
// which callers have to test.
TComboBox* BoundComboBox(TObject* Sender) {
    auto* component = dynamic_cast<TComponent*>(Sender);
    return component ? reinterpret_cast<TComboBox*>(component->Tag) : nullptr;
}

TMainForm::TMainForm(TComponent* Owner) : TForm(Owner) {
    LoadLayout("TMAINFORM");
    FindComponents();
    BindAllHandlers();
    SuggestionSource.AnnounceArrivalsTo(Handle(), WM_SUGGESTIONSARRIVED);
    ProgramCatalogue.AnnounceTo(Handle(), WM_SUGGESTIONSARRIVED);
    SuggestionIcons.AnnounceTo(Handle(), WM_ICONSARRIVED);
    OpenHistory();
    if (ParamCount() >= 1)
        cbProgram->SetText(ParamStr(1));
    CreateTargetBitmap();
    InitTargets();
    DoCreate();
}

// BeforeDestruction is called here because the base class's destructor runs only after this
// class's members are gone.
TMainForm::~TMainForm() {
    BeforeDestruction();
    DetachSuggestions();
}

LRESULT TMainForm::WndProc(UINT Message, WPARAM wParam, LPARAM lParam) {
    if (Message == WM_DROPFILES) {
        FilesDropped(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    if (Message == WM_SUGGESTIONSARRIVED) {
        SuggestionsArrived();
        return 0;
    }
    if (Message == WM_ICONSARRIVED) {
        IconsArrived();
        return 0;
    }
    if (ProgramCatalogueMessage(Message, wParam))
        return 0;
    if (HistoryFillMessage(Message, wParam))
        return 0;
    // The suggestions stand under a field: they go when the window moves or
    // another window takes the activation.
    if (Message == WM_MOVE || (Message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE))
        CloseSuggestions();
    return TForm::WndProc(Message, wParam, lParam);
}

// The members have no initial values, so none of them may be read before this has run. The names
// are plain strings that the compiler cannot check against the layout.
void TMainForm::FindComponents() {
    Shape1 = Find<TShape>("Shape1");
    Label1 = Find<TLabel>("Label1");
    TargetFileName = Find<TPaintBox>("TargetFileName");
    sbFileName = Find<TSpeedButton>("sbFileName");
    sbParams = Find<TSpeedButton>("sbParams");
    TargetParams = Find<TPaintBox>("TargetParams");
    Label2 = Find<TLabel>("Label2");
    Label3 = Find<TLabel>("Label3");
    TargetWorkingDir = Find<TPaintBox>("TargetWorkingDir");
    SpeedButton3 = Find<TSpeedButton>("SpeedButton3");
    Label4 = Find<TLabel>("Label4");
    Button2 = Find<TButton>("Button2");
    Button1 = Find<TButton>("Button1");
    btnMenu = Find<TButton>("btnMenu");
    cbProgram = Find<TComboBox>("cbProgram");
    cbParameters = Find<TComboBox>("cbParameters");
    cbWorkingDir = Find<TComboBox>("cbWorkingDir");
    chVerify = Find<TCheckBox>("chVerify");
    chWait = Find<TCheckBox>("chWait");
    chConsoleApp = Find<TCheckBox>("chConsoleApp");
    OpenDialog = Find<TOpenDialog>("OpenDialog");
    Popup = Find<TPopupMenu>("Popup");
    MenuImage = Find<TImageList>("MenuImage");
    About1 = Find<TMenuItem>("About1");
    N1 = Find<TMenuItem>("N1");
    ClearHistory1 = Find<TMenuItem>("ClearHistory1");
    CreateShortcut1 = Find<TMenuItem>("CreateShortcut1");
    Desktop1 = Find<TMenuItem>("Desktop1");
    SendTo1 = Find<TMenuItem>("SendTo1");
    StartMenu1 = Find<TMenuItem>("StartMenu1");
    ShortcutKey1 = Find<TMenuItem>("ShortcutKey1");
    ContextMenu1 = Find<TMenuItem>("ContextMenu1");
    ContextMenuEnabled = Find<TMenuItem>("ContextMenuEnabled");
}

void TMainForm::BindAllHandlers() {
    BindHandlers({
        Handler("FormCreate", this, &TMainForm::FormCreate),
        Handler("FormDestroy", this, &TMainForm::FormDestroy),
        Handler("Button1Click", this, &TMainForm::Button1Click),
        Handler("Button2Click", this, &TMainForm::Button2Click),
        Handler("btnMenuClick", this, &TMainForm::btnMenuClick),
        Handler("sbFileNameClick", this, &TMainForm::sbFileNameClick),
        Handler("SpeedButton3Click", this, &TMainForm::SpeedButton3Click),
        Handler("chConsoleAppClick", this, &TMainForm::chConsoleAppClick),
        Handler("Label4MouseDown", this, &TMainForm::Label4MouseDown),
        Handler("cbWorkingDirDragOver", this, &TMainForm::cbWorkingDirDragOver),
        Handler("cbProgramKeyDown", this, &TMainForm::cbProgramKeyDown),
        Handler("cbProgramChange", this, &TMainForm::cbProgramChange),
        Handler("cbProgramExit", this, &TMainForm::cbProgramExit),
        Handler("cbProgramDropDown", this, &TMainForm::cbProgramDropDown),
        Handler("cbParametersEnter", this, &TMainForm::cbParametersEnter),
        Handler("TargetDraw", this, &TMainForm::TargetDraw),
        Handler("TargetWorkingDirEndDrag", this, &TMainForm::TargetWorkingDirEndDrag),
        Handler("About1Click", this, &TMainForm::About1Click),
        Handler("ClearHistory1Click", this, &TMainForm::ClearHistory1Click),
        Handler("Desktop1Click", this, &TMainForm::Desktop1Click),
        Handler("SendTo1Click", this, &TMainForm::SendTo1Click),
        Handler("StartMenu1Click", this, &TMainForm::StartMenu1Click),
        Handler("ShortcutKey1Click", this, &TMainForm::ShortcutKey1Click),
        Handler("ContextMenu1Click", this, &TMainForm::ContextMenu1Click),
        Handler("ContextMenuEnabledClick", this, &TMainForm::ContextMenuEnabledClick),
    });
}

// Ties each picker button to its field. BoundComboBox reads these Tags back, and PickerKeyDown
// searches them to find the button for a field; the buttons do not own the combo boxes.
void TMainForm::FormCreate(TObject*) {
    sbFileName->Tag = reinterpret_cast<std::intptr_t>(cbProgram);
    sbParams->Tag = reinterpret_cast<std::intptr_t>(cbParameters);
    SpeedButton3->Tag = reinterpret_cast<std::intptr_t>(cbWorkingDir);
}

void TMainForm::FormDestroy(TObject*) {
    CloseHistory();
}

void TMainForm::Button2Click(TObject*) {
    Close();
}

void TMainForm::btnMenuClick(TObject*) {
    RECT window{};
    GetWindowRect(Handle(), &window);
    const int windowWidth = window.right - window.left;
    const int windowHeight = window.bottom - window.top;
    // The frame is taken to be equally wide at the left, right and bottom: a window 416 wide with
    // a client area of 400 has a border of 8.
    const int border = (windowWidth - ClientWidth()) / 2;
    int x = window.left + border + btnMenu->Left();
    // Worked out from the bottom edge, so the caption's height need not be known. With top 50,
    // height 339, border 8 and client height 300, the client area starts at 81; a button at 260
    // that is 25 high puts the menu at 366.
    int y =
        window.top + windowHeight - border - ClientHeight() + btnMenu->Top() + btnMenu->Height();
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    Popup->Popup(x, y);
}

// The sender's Tag decides which field is filled. The binding is tested first, so an unbound
// sender opens no dialog, and a cancelled dialog leaves the field alone.
void TMainForm::sbFileNameClick(TObject* Sender) {
    TComboBox* combo = BoundComboBox(Sender);
    if (combo && OpenDialog->Execute())
        combo->SetText(OpenDialog->FileName);
}

// Ctrl must be the whole shift state, so Ctrl+Shift+O is not taken. A field without a picker
// returns false with Key untouched, leaving the key to the caller.
bool TMainForm::PickerKeyDown(TComboBox* Combo, unsigned short& Key, TShiftState Shift) {
    if (Key != 'O' || Shift != ssCtrl)
        return false;
    for (TSpeedButton* picker : {sbFileName, sbParams, SpeedButton3})
        if (BoundComboBox(picker) == Combo) {
            // A zero key marks the keystroke as used up.
            Key = 0;
            // Once the key is done: the picker's own loop must not get its character.
            PostDefaultAction(*picker);
            return true;
        }
    return false;
}

void TMainForm::SpeedButton3Click(TObject*) {
    cbWorkingDir->SetText(BrowseForDirectory(Handle()));
}

// Asked in the wide form: the 8-bit form's buffers hold MAX_PATH bytes, too
// few for a long folder name in UTF-8.
AnsiString TMainForm::BrowseForDirectory(HWND Owner) {
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = Owner;
    info.pszDisplayName = displayName;
    info.lpszTitle = L"Directory selection";
    // Limits the choice to file system folders, as a virtual one has no path to return.
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    // Declared before the item list so that it is destroyed after it: the list is released while
    // COM is still held.
    winsys::TComScope com;
    winsys::TPidl folder(delayed::SHBrowseForFolderW(&info));
    // Cancelling the dialog gives no item list, and so the empty string.
    if (!folder)
        return "";
    wchar_t path[MAX_PATH] = {};
    if (!delayed::SHGetPathFromIDListW(folder.Get(), path))
        return "";
    return NarrowText(path);
}

void TMainForm::chConsoleAppClick(TObject*) {
    if (chConsoleApp->Checked()) {
        // Both states are read before the boxes are cleared, or the clearing itself would be
        // saved. With wait ticked and verify not, console mode shows both unticked and disabled;
        // leaving it ticks wait again.
        SavedWaitChecked = chWait->Checked();
        SavedVerifyChecked = chVerify->Checked();
        chWait->SetChecked(false);
        chWait->SetEnabled(false);
        chVerify->SetChecked(false);
        chVerify->SetEnabled(false);
    } else {
        chWait->SetChecked(SavedWaitChecked);
        chVerify->SetChecked(SavedVerifyChecked);
        chWait->SetEnabled(true);
        chVerify->SetEnabled(true);
    }
    // RunAsConsole takes no working directory and uses the program's own folder, so the field has
    // no effect in console mode.
    cbWorkingDir->SetEnabled(!chConsoleApp->Checked());
}

void TMainForm::Label4MouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button != mbLeft)
        return;
    // Let the system move the window as if its caption bar had been grabbed.
    constexpr WPARAM MoveByCaption = 0xF012; // SC_MOVE | HTCAPTION
    // Gives up any mouse capture left from the button press, so that the system's move loop can
    // take the mouse.
    ReleaseCapture();
    // Returns only when the move has ended; meanwhile WndProc gets the WM_MOVE messages and closes
    // the suggestions.
    SendMessageA(Handle(), WM_SYSCOMMAND, MoveByCaption, 0);
}
