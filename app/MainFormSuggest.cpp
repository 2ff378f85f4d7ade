// Suggestions while typing: each field offers the entries of its own history
// that hold what was typed, and the program and working-directory fields the
// entries of the typed folder after them. The list is made at the first
// keystroke that has something to show. What workers bring (the typed
// folder's entries) joins the rows when WM_SUGGESTIONSARRIVED comes.
#include "app/MainFormCPP.h"

#include "classlib/SuggestionList.h"

TFolderSuggestions TMainForm::FolderSuggestionsOf(const TComboBox* Combo) const {
    if (Combo == cbProgram)
        return TFolderSuggestions::FilesAndFolders;
    if (Combo == cbWorkingDir)
        return TFolderSuggestions::Folders;
    return TFolderSuggestions::None;
}

void TMainForm::cbProgramChange(TObject* Sender) {
    if (auto* combo = dynamic_cast<TComboBox*>(Sender))
        ShowSuggestions(*combo);
}

void TMainForm::ShowSuggestions(TComboBox& Combo) {
    // Nothing stands over the field's own open list, which typing leaves open.
    const bool ranked = !Combo.GetText().empty() && !Combo.DroppedDown();
    const std::vector<AnsiString> rows =
        ranked ? SuggestionSource.Rank(Combo, FolderSuggestionsOf(&Combo))
               : std::vector<AnsiString>();
    if (rows.empty()) {
        // Not dismissed: rows that a worker brings may still open it.
        if (Suggestions)
            Suggestions->Close();
        return;
    }
    if (!Suggestions)
        MakeSuggestionList();
    Suggestions->Show(Combo.Handle(), rows);
}

void TMainForm::SuggestionsArrived() {
    TComboBox* combo = SuggestionSource.Field();
    if (SuggestionSource.TakeArrivals() && combo && SuggestionSource.Wanted() && combo->Focused())
        ShowSuggestions(*combo);
}

void TMainForm::MakeSuggestionList() {
    Suggestions = std::make_unique<TSuggestionList>(Handle());
    Suggestions->OnRowClicked = [this](int Row) { TakeSuggestion(Row); };
    for (TComboBox* combo : {cbProgram, cbParameters, cbWorkingDir})
        combo->Suggestions = Suggestions.get();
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
    const AnsiString text = Suggestions->Row(Row);
    CloseSuggestions();
    combo->SetText(text);
    combo->CaretToEnd();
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
        return; // a folder's entry is no history
    // As the drop-down list's Shift+Delete: the entry goes from the list,
    // which is what the end of the run saves.
    Combo->Items()->Delete(entry);
    SuggestionSource.RowRemoved(Row);
    Suggestions->DeleteRow(Row);
}

void TMainForm::DetachSuggestions() {
    // The fields outlive this part of the window: no event may reach it now.
    for (TComboBox* combo : {cbProgram, cbParameters, cbWorkingDir}) {
        combo->Suggestions = nullptr;
        combo->OnChange = nullptr;
        combo->OnExit = nullptr;
        combo->OnDropDown = nullptr;
    }
    // A result that a worker posted meanwhile finds nothing wanted.
    SuggestionSource.Forget();
    Suggestions.reset();
}
