// Suggestions while typing: each field offers the entries of its own history
// that hold what was typed, the program field the programs found by name,
// and the program and working-directory fields the entries of the typed
// folder after them. The list's windows are made when the window has shown
// and nothing waits, or at the first keystroke that has something to show.
// What workers bring (the typed folder's entries, the programs by name)
// joins the rows when WM_SUGGESTIONSARRIVED comes.
#include "app/MainFormCPP.h"

#include "classlib/SuggestionList.h"
#include "winsys/WideText.h"

namespace {

// The gathering of the programs starts on this timer, which comes after the
// window's first paint, so the start shows the window as soon as before.
constexpr UINT_PTR kGatherProgramsTimer = 21;

} // namespace

TFolderSuggestions TMainForm::FolderSuggestionsOf(const TComboBox* Combo) const {
    if (Combo == cbProgram)
        return TFolderSuggestions::FilesAndFolders;
    if (Combo == cbWorkingDir)
        return TFolderSuggestions::Folders;
    return TFolderSuggestions::None;
}

const TProgramList* TMainForm::ProgramsOf(const TComboBox* Combo) const {
    return Combo == cbProgram ? &ProgramCatalogue.Programs() : nullptr;
}

bool TMainForm::ProgramCatalogueMessage(UINT Message, WPARAM wParam) {
    switch (Message) {
    case WM_SHOWWINDOW:
        if (wParam)
            SetTimer(Handle(), kGatherProgramsTimer, 0, nullptr);
        return false; // the window's own handling goes on
    case WM_TIMER:
        if (wParam != kGatherProgramsTimer)
            return false;
        KillTimer(Handle(), kGatherProgramsTimer);
        ProgramCatalogue.Start();
        // The launch records too, now that the window is on the screen.
        Records();
        return true;
    default:
        return false;
    }
}

void TMainForm::cbProgramChange(TObject* Sender) {
    if (auto* combo = dynamic_cast<TComboBox*>(Sender))
        ShowSuggestions(*combo);
}

void TMainForm::ShowSuggestions(TComboBox& Combo) {
    // Nothing stands over the field's own open list, which typing leaves open.
    const bool ranked = !Combo.GetText().empty() && !Combo.DroppedDown();
    const std::vector<AnsiString> rows =
        ranked ? SuggestionSource.Rank(Combo, FolderSuggestionsOf(&Combo), ProgramsOf(&Combo),
                                       PreferencesOf(Combo))
               : std::vector<AnsiString>();
    if (rows.empty()) {
        // Not dismissed: rows that a worker brings may still open it.
        if (Suggestions)
            Suggestions->Close();
        return;
    }
    if (!Suggestions)
        MakeSuggestionList();
    Suggestions->Show(Combo.Handle(), rows, SuggestionLooks(Combo, rows));
    ThemeSuggestionList();
}

void TMainForm::SuggestionsArrived() {
    // Both taken, whichever announced itself.
    const bool listed = SuggestionSource.TakeArrivals();
    const bool gathered = ProgramCatalogue.TakeGathered();
    TComboBox* combo = SuggestionSource.Field();
    if ((listed || gathered) && combo && SuggestionSource.Wanted() && combo->Focused())
        ShowSuggestions(*combo);
}

bool TMainForm::PrepareSuggestionsStep() {
    // The program field has the focus when the window shows.
    if (SuggestionSource.Prepare(*cbProgram))
        return true;
    if (Suggestions)
        return false;
    MakeSuggestionList();
    Suggestions->Prepare();
    ThemeSuggestionList();
    return true;
}

void TMainForm::MakeSuggestionList() {
    Suggestions = std::make_unique<TSuggestionList>(Handle());
    Suggestions->OnRowClicked = [this](int Row) { TakeSuggestion(Row); };
    Suggestions->IconOf = [this](int Row, int) { return SuggestionIcon(Row); };
    for (TComboBox* combo : {cbProgram, cbParameters, cbWorkingDir})
        combo->Suggestions = Suggestions.get();
    ShowSuggestionColours();
}

void TMainForm::cbProgramExit(TObject*) {
    CloseSuggestions();
    // The folder may change before the field has the focus again.
    SuggestionSource.Forget();
}

void TMainForm::cbProgramDropDown(TObject* Sender) {
    cbProgramExit(Sender);
}

void TMainForm::CloseSuggestions() {
    SuggestionSource.Dismiss();
    if (Suggestions)
        Suggestions->Close();
}

void TMainForm::TakeSuggestion(int Row) {
    TComboBox* combo = SuggestionSource.Field();
    if (!combo || !Suggestions)
        return;
    const AnsiString typed = combo->GetText();
    if (const TProgram* program = SuggestionSource.ProgramOf(Row)) {
        RememberTakenRow(typed, TTakenKind::ProgramName, NarrowText(program->Name));
        TakeProgram(*program);
        return;
    }
    const AnsiString text = Suggestions->Row(Row);
    const bool historyRow = SuggestionSource.HistoryIndex(Row) >= 0;
    CloseSuggestions();
    combo->SetText(text);
    if (combo == cbProgram && historyRow) {
        RememberTakenRow(typed, TTakenKind::HistoryEntry, text);
        FillFromRecords();
    }
    combo->CaretToEnd();
}

void TMainForm::TakeProgram(const TProgram& Program) {
    // Starts nothing: OK starts what the fields then hold, and the history
    // keeps that.
    const TProgramFill fill = Program.Fill;
    CloseSuggestions();
    cbProgram->SetText(NarrowText(fill.Program));
    // What the program ran with before comes first; else its shortcut's.
    if (!FillFromRecords() && fill.FillsAll) {
        cbParameters->SetText(NarrowText(fill.Parameters));
        // In console mode the working directory is the program's folder: its
        // field is disabled and keeps its text.
        if (cbWorkingDir->Enabled())
            cbWorkingDir->SetText(NarrowText(fill.WorkingDir));
    }
    cbProgram->CaretToEnd();
}

bool TMainForm::SuggestionKeyDown(TComboBox* Combo, unsigned short& Key, TShiftState Shift) {
    if (!Suggestions || !Suggestions->ShownFor(Combo->Handle()))
        return false;
    const int highlighted = Suggestions->Highlighted();
    if (Shift == 0 && Suggestions->MoveHighlight(Key)) {
        Key = 0;
    } else if (Key == VK_RETURN && highlighted >= 0) {
        Key = 0;
        TakeSuggestion(highlighted);
    } else if (Key == VK_RETURN) {
        // What was typed is the command: OK starts it, as without the list.
        Key = 0;
        CloseSuggestions();
        if (Button1->CanFocus())
            Button1->Click();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        CloseSuggestions();
    } else if (Key == VK_DELETE && Shift == ssShift && highlighted >= 0) {
        Key = 0;
        RemoveSuggestedEntry(Combo, highlighted);
    } else {
        return false;
    }
    return true;
}

void TMainForm::RemoveSuggestedEntry(TComboBox* Combo, int Row) {
    const int entry = SuggestionSource.HistoryIndex(Row);
    if (entry < 0)
        return; // a folder's entry or a program is no history
    // As the drop-down list's Shift+Delete: the entry goes from the list,
    // which is what the end of the run saves.
    ForgetEntry(Combo, Combo->Items()->Get(entry));
    Combo->Items()->Delete(entry);
    SuggestionSource.RowRemoved(Row);
    SuggestionIcons.RowRemoved(Row);
    Suggestions->DeleteRow(Row);
}

void TMainForm::DetachSuggestions() {
    // The fields outlive this part of the window: no event may reach it now.
    for (TComboBox* combo : {cbProgram, cbParameters, cbWorkingDir}) {
        combo->Suggestions = nullptr;
        combo->OnChange = nullptr;
        combo->OnEnter = nullptr;
        combo->OnExit = nullptr;
        combo->OnDropDown = nullptr;
    }
    // A result that a worker posted meanwhile finds nothing wanted.
    SuggestionSource.Forget();
    Suggestions.reset();
}
