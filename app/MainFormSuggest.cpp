// Suggestions while typing: each field offers the entries of its own history
// that hold what was typed, the program field the programs found by name,
// and the program and working-directory fields the entries of the typed
// folder after them. The list is made at the first keystroke that has
// something to show.
#include "app/MainFormCPP.h"

#include "classlib/SuggestionList.h"
#include "winsys/WideText.h"

namespace {

// The gathering of the programs starts on this timer, which comes after the
// window's first paint, so the start shows the window as soon as before.
constexpr UINT_PTR kGatherProgramsTimer = 21;
// Posted by the gathering thread when the programs are ready.
constexpr UINT kProgramsGathered = WM_APP + 21;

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
        ProgramCatalogue.Start(Handle(), kProgramsGathered);
        return true;
    case kProgramsGathered:
        ProgramsGathered();
        return true;
    default:
        return false;
    }
}

void TMainForm::ProgramsGathered() {
    if (!ProgramCatalogue.TakeGathered())
        return;
    // Ranked again while the user is typing into the field: the list gains
    // the programs, or opens with them when it had nothing to show before.
    if (SuggestionSource.Field() == cbProgram && cbProgram->Focused())
        cbProgramChange(cbProgram);
}

void TMainForm::cbProgramChange(TObject* Sender) {
    auto* combo = dynamic_cast<TComboBox*>(Sender);
    if (!combo)
        return;
    const std::vector<AnsiString> rows =
        combo->GetText().empty()
            ? std::vector<AnsiString>()
            : SuggestionSource.Rank(*combo, FolderSuggestionsOf(combo), ProgramsOf(combo));
    if (rows.empty()) {
        CloseSuggestions();
        return;
    }
    if (!Suggestions)
        MakeSuggestionList();
    Suggestions->Show(combo->Handle(), rows);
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
    if (Suggestions)
        Suggestions->Close();
}

void TMainForm::TakeSuggestion(int Row) {
    TComboBox* combo = SuggestionSource.Field();
    if (!combo || !Suggestions)
        return;
    if (const TProgram* program = SuggestionSource.ProgramOf(Row)) {
        TakeProgram(*program);
        return;
    }
    const AnsiString text = Suggestions->Row(Row);
    CloseSuggestions();
    // Taken: the list is no longer wanted until the next keystroke.
    SuggestionSource.Forget();
    combo->SetText(text);
    combo->CaretToEnd();
}

void TMainForm::TakeProgram(const TProgram& Program) {
    // Starts nothing: OK starts what the fields then hold, and the history
    // keeps that.
    const TProgramFill fill = Program.Fill;
    CloseSuggestions();
    SuggestionSource.Forget();
    cbProgram->SetText(NarrowText(fill.Program));
    if (fill.FillsAll) {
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
        SuggestionSource.Forget();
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
    Suggestions.reset();
}
