#pragma once
// What the launch records give the ranking of one field: the weights of its
// history's entries and of the programs, and the row taken for the typed
// text. The weights are worked out once per field, per state of the records
// and per program named, so a keystroke only looks up the row taken.
// Portable.
#include "suggest/LaunchRecords.h"
#include "suggest/ProgramNames.h"
#include "suggest/SuggestionRank.h"

#include <cstdint>
#include <string>
#include <vector>

// The records as one field sees them.
struct TFieldRecords {
    const TLaunchRecords* Records = nullptr; // null: none
    TLaunchField Field = TLaunchField::Program;
    // The program field's text, folded: what the other two fields rank by.
    std::wstring Program;
    TUtcSeconds Now = 0;
};

class TRecordPreferences {
  public:
    // `fold` folds the programs' texts as the records fold theirs.
    explicit TRecordPreferences(TFold fold) : FFold(std::move(fold)) {}

    // The preferences for `typed` (folded) in the field whose history is
    // `history` (folded, newest first); `programs` may be null. They point
    // into this object: valid until its next call.
    TRankPreferences For(const TFieldRecords& records, const std::vector<std::wstring>& history,
                         const TProgramList* programs, const std::wstring& typed);

  private:
    // Weights and what they were worked out for.
    struct TWeights {
        std::vector<double> Values;
        const TLaunchRecords* Records = nullptr;
        std::uint64_t Version = 0;
        std::size_t Count = 0;
        const void* Source = nullptr;
        std::wstring Program;
        bool Matches(const TLaunchRecords* records, std::uint64_t version, std::size_t count,
                     const void* source, const std::wstring& program) const {
            return Records == records && Version == version && Count == count && Source == source &&
                   Program == program;
        }
    };

    const std::vector<double>& HistoryWeights(const TFieldRecords& records,
                                              const std::vector<std::wstring>& history);
    const std::vector<double>& ProgramWeights(const TFieldRecords& records,
                                              const TProgramList& programs);

    TFold FFold;
    TWeights FHistory[kLaunchFields];
    TWeights FPrograms;
};
