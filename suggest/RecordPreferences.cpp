#include "suggest/RecordPreferences.h"

#include <algorithm>

TRankPreferences TRecordPreferences::For(const TFieldRecords& records,
                                         const std::vector<std::wstring>& history,
                                         const TProgramList* programs, const std::wstring& typed) {
    TRankPreferences preferences;
    if (!records.Records)
        return preferences;
    preferences.HistoryWeights = &HistoryWeights(records, history);
    if (programs)
        preferences.ProgramWeights = &ProgramWeights(records, *programs);
    // Only the program field's rows are taken and kept.
    if (records.Field != TLaunchField::Program)
        return preferences;
    const TTakenRow* taken = records.Records->TakenFor(typed);
    if (!taken)
        return preferences;
    const std::wstring text = records.Records->Fold(taken->Text);
    if (taken->Kind == TTakenKind::HistoryEntry) {
        const auto at = std::find(history.begin(), history.end(), text);
        if (at != history.end())
            preferences.Taken =
                TSuggestionRow{TRowSource::History, static_cast<size_t>(at - history.begin())};
    } else if (programs) {
        const auto at = std::find_if(
            programs->Texts.begin(), programs->Texts.end(),
            [&text](const TProgramTexts& program) { return program.Name.Folded == text; });
        if (at != programs->Texts.end())
            preferences.Taken = TSuggestionRow{TRowSource::Program,
                                               static_cast<size_t>(at - programs->Texts.begin())};
    }
    return preferences;
}

const std::vector<double>&
TRecordPreferences::HistoryWeights(const TFieldRecords& records,
                                   const std::vector<std::wstring>& history) {
    TWeights& weights = FHistory[static_cast<std::size_t>(records.Field)];
    // Only the other two fields rank by the program named.
    const std::wstring program =
        records.Field == TLaunchField::Program ? std::wstring() : records.Program;
    const std::uint64_t version = records.Records->Version();
    if (!weights.Matches(records.Records, version, history.size(), &history, program)) {
        weights.Values =
            records.Records->EntryWeights(records.Field, history, program, records.Now);
        weights.Records = records.Records;
        weights.Version = version;
        weights.Count = history.size();
        weights.Source = &history;
        weights.Program = program;
    }
    return weights.Values;
}

const std::vector<double>& TRecordPreferences::ProgramWeights(const TFieldRecords& records,
                                                              const TProgramList& programs) {
    const std::uint64_t version = records.Records->Version();
    if (!FPrograms.Matches(records.Records, version, programs.Programs.size(), &programs, {})) {
        // What the program field holds once a program's row is taken.
        std::vector<std::wstring> filled;
        filled.reserve(programs.Programs.size());
        for (const TProgram& program : programs.Programs)
            filled.push_back(FFold(program.Fill.Program));
        FPrograms.Values = records.Records->ProgramWeights(filled, records.Now);
        FPrograms.Records = records.Records;
        FPrograms.Version = version;
        FPrograms.Count = programs.Programs.size();
        FPrograms.Source = &programs;
        FPrograms.Program.clear();
    }
    return FPrograms.Values;
}
