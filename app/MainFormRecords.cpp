// What the box remembers of its launches: every launch that starts something
// is counted per combination of the three fields, and the row taken for a
// typed text is kept. The records live in tvrruns.xml beside tvr.xml; they
// are read after the window has painted (or at their first use, if that
// comes sooner), and what this run changed is played over the file when the
// history is saved, so copies running side by side add up. Nothing about
// that file is ever reported: without it the box starts with no records.
#include "app/MainFormCPP.h"

#include "app/LaunchRecordsFile.h"
#include "classlib/Application.h"
#include "classlib/SysUtils.h"
#include "winsys/WideText.h"

#include <exception>

// Always beside the history, whatever the current directory.
AnsiString LaunchRecordsFileName = ExtractFilePath(TApplication::ExeName()) + "tvrruns.xml";

// As the suggestions compare texts: in lower case, accents off.
std::wstring TMainForm::FoldedRecordText(const AnsiString& Text) {
    return TFieldSuggestions::ComparedText(WideText(Text));
}

TLaunchRecords& TMainForm::Records() {
    if (!LaunchRecordsRead) {
        LaunchRecordsRead = true;
        LoadLaunchRecordsFile(LaunchRecordsFileName, LaunchRecords, UtcNow());
    }
    return LaunchRecords;
}

TLaunchField TMainForm::LaunchFieldOf(const TComboBox* Combo) const {
    if (Combo == cbParameters)
        return TLaunchField::Parameters;
    return Combo == cbWorkingDir ? TLaunchField::WorkingDir : TLaunchField::Program;
}

AnsiString TMainForm::HistorySpelling(TComboBox* Combo) {
    const AnsiString text = Combo->GetText();
    const int entry = Combo->Items()->IndexOf(text);
    return entry < 0 ? text : Combo->Items()->Get(entry);
}

void TMainForm::RecordLaunch() {
    const TUtcSeconds now = UtcNow();
    TLaunchRecords& records = Records();
    const TLaunch launch{HistorySpelling(cbProgram), HistorySpelling(cbParameters),
                         HistorySpelling(cbWorkingDir)};
    LaunchChanges.Launched(records, launch, now);
    if (TakenProgramRow) {
        TakenProgramRow->When = now;
        LaunchChanges.Took(records, *TakenProgramRow);
    }
}

TRankPreferences TMainForm::PreferencesOf(TComboBox& Combo) {
    const TFieldRecords records{&Records(), LaunchFieldOf(&Combo),
                                FoldedRecordText(cbProgram->GetText()), UtcNow()};
    return RecordPreferences.For(records, SuggestionSource.FoldedHistory(Combo), ProgramsOf(&Combo),
                                 FoldedRecordText(Combo.GetText()));
}

void TMainForm::RememberTakenRow(const AnsiString& Typed, TTakenKind Kind, const AnsiString& Text) {
    // Whatever the fields hold at OK, this is the row taken for that text.
    TakenProgramRow = TTakenRow{Typed, Kind, Text, 0};
}

bool TMainForm::FillFromRecords() {
    const TLaunch* latest = Records().LatestOf(FoldedRecordText(cbProgram->GetText()));
    if (!latest)
        return false;
    // A field that holds text keeps it.
    if (cbParameters->GetText().empty())
        cbParameters->SetText(latest->Parameters);
    // In console mode the working directory is the program's folder: its
    // field is disabled and keeps its text.
    if (cbWorkingDir->GetText().empty() && cbWorkingDir->Enabled())
        cbWorkingDir->SetText(latest->WorkingDir);
    return true;
}

void TMainForm::cbParametersEnter(TObject* Sender) {
    auto* combo = dynamic_cast<TComboBox*>(Sender);
    if (!combo || !combo->GetText().empty() || combo->DroppedDown())
        return;
    const std::wstring program = FoldedRecordText(cbProgram->GetText());
    if (program.empty())
        return;
    const std::vector<AnsiString> rows =
        SuggestionSource.Offer(*combo, Records().ValuesOf(program, LaunchFieldOf(combo), UtcNow()));
    if (rows.empty())
        return;
    if (!Suggestions)
        MakeSuggestionList();
    // Nothing highlighted: Enter still presses OK.
    Suggestions->Show(combo->Handle(), rows);
}

void TMainForm::ForgetEntry(const TComboBox* Combo, const AnsiString& Entry) {
    LaunchChanges.RemoveEntry(Records(), LaunchFieldOf(Combo), Entry);
}

void TMainForm::ForgetLaunches() {
    LaunchChanges.Clear(Records(), UtcNow());
    TakenProgramRow.reset();
}

void TMainForm::SaveLaunchRecords() {
    if (LaunchChanges.Empty())
        return; // the file stays as it is
    try {
        const TUtcSeconds now = UtcNow();
        // The file as other copies may have left it, this run's changes over it.
        TLaunchRecords file(&TMainForm::FoldedRecordText);
        if (LoadLaunchRecordsFile(LaunchRecordsFileName, file, now) == TRecordsFile::Unreadable)
            return; // there, but closed to this copy now: nothing is written over it
        LaunchChanges.ApplyTo(file, now);
        // A records file that cannot be written is no error: tvr.xml is saved as ever.
        SaveLaunchRecordsFile(LaunchRecordsFileName, file);
    } catch (const std::exception&) {
    }
}
