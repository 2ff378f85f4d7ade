#pragma once
// The main window: three fields, the launch-mode check boxes, OK, Cancel and Menu.
#include "app/FieldSuggestions.h"
#include "app/SuggestionIcons.h"
#include "winsys/ShellIcons.h"
#include "app/ProgramCatalogue.h"
#include "app/ShellStart.h"
#include "classlib/Buttons.h"
#include "classlib/Dialogs.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"
#include "classlib/Menus.h"
#include "classlib/StdCtrls.h"
#include "classlib/SuggestionList.h"
#include "suggest/LaunchRecords.h"
#include "suggest/RecordPreferences.h"
#include "xml/Cxmldoc.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>

// The files of a drop, declared as the shell's header declares it, so that
// every unit of the main window need not read that header.
struct HDROP__;
typedef HDROP__* HDROP;

class TMainForm : public TForm {
  public:
    explicit TMainForm(TComponent* Owner);
    // Runs FormDestroy (once) while the history objects still exist.
    ~TMainForm() override;

    TShape* Shape1;
    TLabel* Label1;
    TPaintBox* TargetFileName;
    TSpeedButton* sbFileName;
    TSpeedButton* sbParams;
    TPaintBox* TargetParams;
    TLabel* Label2;
    TLabel* Label3;
    TPaintBox* TargetWorkingDir;
    TSpeedButton* SpeedButton3;
    TLabel* Label4;
    TButton* Button2;
    TButton* Button1;
    TButton* btnMenu;
    TComboBox* cbProgram;
    TComboBox* cbParameters;
    TComboBox* cbWorkingDir;
    TCheckBox* chVerify;
    TCheckBox* chWait;
    TCheckBox* chConsoleApp;
    TOpenDialog* OpenDialog;
    TPopupMenu* Popup;
    TImageList* MenuImage;
    TMenuItem* About1;
    TMenuItem* N1;
    TMenuItem* ClearHistory1;
    TMenuItem* CreateShortcut1;
    TMenuItem* Desktop1;
    TMenuItem* SendTo1;
    TMenuItem* StartMenu1;
    TMenuItem* ShortcutKey1;
    TMenuItem* ContextMenu1;
    TMenuItem* ContextMenuEnabled;

    // The history document and its elements, from the window's construction
    // to FormDestroy; the elements are released before the document.
    std::unique_ptr<CXmlDoc> HistoryDoc;
    std::unique_ptr<CXmlNode> HistoryNode;
    std::unique_ptr<CXmlNode> FileNameNode;
    std::unique_ptr<CXmlNode> ParamsNode;
    std::unique_ptr<CXmlNode> WorkingDirNode;
    // The three list texts as this copy read them, to tell at the end what
    // another copy running meanwhile changed in the file. A field's first
    // keystroke reads its history from here too (SuggestionSource, declared
    // below, points at them).
    AnsiString LoadedFileNames;
    AnsiString LoadedParams;
    AnsiString LoadedWorkingDirs;
    // The entry that this run's launch put into each list or used again:
    // another copy's removal does not take it away.
    std::map<const TComboBox*, AnsiString> UsedEntries;
    // What the box remembers of its launches (tvrruns.xml), read when the
    // window has painted or when first needed, whichever comes first; and
    // what this run changed in them, played again over the file at the end.
    TLaunchRecords LaunchRecords{&TMainForm::FoldedRecordText};
    TLaunchChanges LaunchChanges;
    bool LaunchRecordsRead = false;
    // The row last taken from the program field's suggestions, and for what
    // text: the launch that follows records it.
    std::optional<TTakenRow> TakenProgramRow;
    // The records' weights for the fields' rows, worked out once per field.
    TRecordPreferences RecordPreferences{&TFieldSuggestions::ComparedText};
    // The suggestions under the fields while the user types: the list is
    // made at the first keystroke that has something to show.
    std::unique_ptr<TSuggestionList> Suggestions;
    // It has dark mode's colours; its list window that has the dark theme.
    bool SuggestionsDark = false;
    HWND DarkThemedSuggestions = nullptr;
    TFieldSuggestions SuggestionSource;
    // The icons of the suggestions' rows, read on a worker and kept for the run.
    TSuggestionIcons SuggestionIcons{LoadShellIcon};
    // The programs that the program field offers by name, gathered once per
    // run after the window is first shown.
    TProgramCatalogue ProgramCatalogue;
    // The target glyph in the button colours, painted by all three targets.
    std::unique_ptr<TBitmap> TargetBitmap;
    // The same at a larger size, made when the targets' DPI first needs it.
    std::unique_ptr<TBitmap> ScaledTargetBitmap;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void btnMenuClick(TObject* Sender);
    void sbFileNameClick(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void chConsoleAppClick(TObject* Sender);
    void Label4MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void cbWorkingDirDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                              bool& Accept);
    // Shift+Delete in a field whose list is dropped down: the highlighted entry goes.
    void cbProgramKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    // Typing into a field ranks its suggestions; leaving it or opening its
    // own list closes them.
    void cbProgramChange(TObject* Sender);
    void cbProgramExit(TObject* Sender);
    void cbProgramDropDown(TObject* Sender);
    // The parameters or working-directory field got the focus: empty, it
    // offers what the program named ran with.
    void cbParametersEnter(TObject* Sender);
    void TargetDraw(TObject* Sender);
    void TargetWorkingDirEndDrag(TObject* Sender, TObject* Target, int X, int Y);
    void About1Click(TObject* Sender);
    void ClearHistory1Click(TObject* Sender);
    void Desktop1Click(TObject* Sender);
    void SendTo1Click(TObject* Sender);
    void StartMenu1Click(TObject* Sender);
    void ShortcutKey1Click(TObject* Sender);
    void ContextMenu1Click(TObject* Sender);
    void ContextMenuEnabledClick(TObject* Sender);

    // The folder that the user picks in the shell's folder dialog, or "".
    AnsiString BrowseForDirectory(HWND Owner);
    bool ValidateInput(const AnsiString& FileName, const AnsiString& WorkingDir);
    // The launchers: "open" unless the user asked for the elevated start.
    bool RunProgram(const AnsiString& FileName, const AnsiString& Params,
                    const AnsiString& WorkingDir, TShellVerb Verb = TShellVerb::Open);
    bool RunAndWait(const AnsiString& FileName, const AnsiString& Params,
                    const AnsiString& WorkingDir, TShellVerb Verb = TShellVerb::Open);
    bool RunAsConsole(const AnsiString& FileName, const AnsiString& Params,
                      TShellVerb Verb = TShellVerb::Open);
    // Writes the batch text to a new batch file for a console started with
    // `Verb`; its full path, or "" when none was made. In the program's own
    // folder, batch files of earlier runs that are older than a week go then,
    // unless a running console names them.
    AnsiString CreateBatchFile(const AnsiString& BatchText, TShellVerb Verb);

    // Opens tvr.xml, or creates it when there is none.
    std::unique_ptr<CXmlDoc> OpenHistoryDocument();
    void LoadHistory();
    // Puts the combo box's text at the top of its list unless the list holds it.
    void AddToHistory(TComboBox* Combo);
    // Also keeps what another copy changed in the file since it was read.
    void SaveHistory();
    void CreateTargetBitmap();
    // The reticle of the size that the target's DPI needs.
    const TBitmap& TargetBitmapFor(const TPaintBox& target);
    void InitTargets();

    // The launch records, read from their file on first use.
    TLaunchRecords& Records();
    // Texts folded as the records and the suggestions compare them.
    static std::wstring FoldedRecordText(const AnsiString& Text);
    // What the records prefer among the field's rows for its text now.
    TRankPreferences PreferencesOf(TComboBox& Combo);

    // Posted by the suggestions' workers when a result has arrived.
    static constexpr UINT WM_SUGGESTIONSARRIVED = WM_APP + 1;
    // Posted by the icon worker when an icon has been read.
    static constexpr UINT WM_ICONSARRIVED = WM_APP + 2;

  protected:
    LRESULT WndProc(UINT Message, WPARAM wParam, LPARAM lParam) override;
    TCreateParams CreateParams() const override;
    void HandleCreated() override;
    void ColoursChanged() override;

  private:
    // Files dropped from Explorer: the first one's path goes to a field.
    void FilesDropped(HDROP Drop);
    TComboBox* DropField(POINT Point) const;
    void FindComponents();
    // The box that tells that a launch started nothing.
    void ShowLaunchError();
    // True for a start that the shell accepted; a refused elevation shows
    // nothing, any other failure the launch error box.
    bool Accepted(TShellOutcome Outcome);
    // Wait mode through the shell's extended execute: waits on the process
    // that the shell reports, if any.
    bool WaitThroughShell(TShellVerb Verb, const AnsiString& FileName, const AnsiString& Params,
                          const AnsiString& WorkingDir);
    // Disables the window and shows the waiting window until the wait ends.
    void WaitForStarted(HANDLE Process);
    // Has the shell run the batch file in the current directory.
    bool StartBatchFile(const AnsiString& BatchFile, TShellVerb Verb);
    void BindAllHandlers();
    // Which entries of the typed folder a field suggests: a choice of this window.
    TFolderSuggestions FolderSuggestionsOf(const TComboBox* Combo) const;
    // The programs a field offers by name: only the program field's.
    const TProgramList* ProgramsOf(const TComboBox* Combo) const;
    // The window has been shown: the programs are gathered once it has
    // painted. True when the message was this part's own.
    bool ProgramCatalogueMessage(UINT Message, WPARAM wParam);
    // Ranks the field's rows and shows them, or hides the list when there are none.
    void ShowSuggestions(TComboBox& Combo);
    // WM_SUGGESTIONSARRIVED: a worker's rows (the typed folder's entries, the
    // programs by name) join the list, if it is still wanted.
    void SuggestionsArrived();
    void MakeSuggestionList();
    // The suggestion list in the window's colour mode: dark mode's colours
    // (light mode leaves it the system's, read at each paint), and the
    // system's dark theme for its scroll bar once its window exists.
    void ShowSuggestionColours();
    void ThemeSuggestionList();
    // What each row shows besides its text; the rows' icons are asked for.
    std::vector<TRowLook> SuggestionLooks(const TComboBox& Combo,
                                          const std::vector<AnsiString>& Rows);
    // A row's icon when it has been read; null until then.
    HICON SuggestionIcon(int Row);
    // WM_ICONSARRIVED: the icons read are kept and their rows painted again.
    void IconsArrived();
    // The list goes until the next keystroke.
    void CloseSuggestions();
    // The row's text into its field, caret at the end; the list closes. A
    // program's row fills the fields from the program instead.
    void TakeSuggestion(int Row);
    void TakeProgram(const TProgram& Program);
    // The keys of an open suggestion list; true when the key was its own.
    bool SuggestionKeyDown(TComboBox* Combo, unsigned short& Key, TShiftState Shift);
    // Ctrl+O opens the field's picker; true when the key was that.
    bool PickerKeyDown(TComboBox* Combo, unsigned short& Key, TShiftState Shift);
    void RemoveSuggestedEntry(TComboBox* Combo, int Row);
    void DetachSuggestions();
    void OpenHistory();
    // The field's text as its history keeps it: the history's own spelling.
    AnsiString HistorySpelling(TComboBox* Combo);
    // A launch started something: the records count it.
    void RecordLaunch();
    // The row taken in the program field for the text typed there.
    void RememberTakenRow(const AnsiString& Typed, TTakenKind Kind, const AnsiString& Text);
    // The program field names a program with records: the other two fields,
    // where empty, get what it ran with last. True when it has records.
    bool FillFromRecords();
    // The entry goes from the field's history: so do the records that hold it.
    void ForgetEntry(const TComboBox* Combo, const AnsiString& Entry);
    // Clear History: the records go too.
    void ForgetLaunches();
    // Plays this run's changes over the records file; never raises.
    void SaveLaunchRecords();
    // Which part of a launch a field holds.
    TLaunchField LaunchFieldOf(const TComboBox* Combo) const;
    // Brings the changes that other copies made to tvr.xml into the lists.
    void TakeOtherCopiesChanges();
    void CloseHistory();
    // Once the window shows, the suggestions are made ready and the history
    // lists fill, slice by slice (MainFormFill.cpp). True when the message
    // was the fill's own.
    bool HistoryFillMessage(UINT Message, WPARAM wParam);
    // `AfterInput`: the slice comes on the timer that waited for input.
    void FillHistorySlice(bool AfterInput);
    // Fills the lists for about `Time`; true while entries are left.
    bool FillHistoryFor(std::chrono::milliseconds Time);
    bool HistoryFillPending() const;
    // One step of what the program field's first keystroke would do (read
    // and fold its history, make the list's windows); false when none is left.
    bool PrepareSuggestionsStep();
};

// The full path of the history file: tvr.xml beside the executable.
extern AnsiString HistoryFileName;
// The full path of the launch records' file: tvrruns.xml beside tvr.xml.
extern AnsiString LaunchRecordsFileName;

// The combo box that a button or target is bound to through its Tag.
TComboBox* BoundComboBox(TObject* Sender);

// True when the path names an existing directory.
bool IsExistingDirectory(const AnsiString& Path);

extern TMainForm* MainForm;
