#pragma once
// Which entries a field suggests for what has been typed into it, and in what
// order. Portable: every text is already folded by the caller (lower case,
// accents off, one code unit for one), so that comparing the folded texts
// compares letters without regard to case or accents.
#include "classlib/AnsiString.h"
#include "suggest/NameMatch.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a row comes from: the field's history, the programs offered by name,
// or the typed folder.
enum class TRowSource { History, Program, FolderEntry };

// One row of the suggestions; `Index` is its position in the list it came from.
struct TSuggestionRow {
    TRowSource Source;
    size_t Index;
    // Where the typed letters matched in the row's text, as UTF-16 code-unit
    // indices into the text as the list shows it, ascending. (Folding keeps
    // one code unit for one, so the folded text's indices are the shown
    // text's.) Empty when the row matched elsewhere, as a program found by
    // its target's file name.
    std::vector<uint16_t> MatchedAt = {};

    bool FromHistory() const { return Source == TRowSource::History; }
    // The same row: the same entry of the same list, wherever it matched.
    bool operator==(const TSuggestionRow& other) const {
        return Source == other.Source && Index == other.Index;
    }
};

// The lists that rows are taken from, folded; the programs in name order.
struct TSuggestionSources {
    const std::vector<std::wstring>& History;
    const std::vector<TProgramTexts>& Programs;
    const std::vector<std::wstring>& FolderEntries;
};

// What the launches made before prefer, for one typed text.
struct TRankPreferences {
    // A weight per history entry and per program, at the sources' positions;
    // 0, or a position past the end, for none; null for no weights at all.
    // Within each group of the order below, the rows of a weight above 0
    // come first, highest first (equal weights keep the group's order), then
    // the others in the group's order.
    const std::vector<double>* HistoryWeights = nullptr;
    const std::vector<double>* ProgramWeights = nullptr;
    // The row taken last for exactly this typed text: the first row whenever
    // it matches at all.
    std::optional<TSuggestionRow> Taken = std::nullopt;
};

// The rows for `typed` (words are split at blanks), in this order:
//  1. the strong history entries: those that hold every typed word and begin
//     with the typed text, then those in which a part begins with the first
//     word (a part starts at the start or after a backslash, slash, blank,
//     full stop, hyphen or underscore), each group most recent first;
//  2. the strong programs, in name order: every typed word is in the name or
//     the target's name, and the name begins with the typed text, or a word
//     of the name (after a blank, hyphen, underscore or full stop) or the
//     target's name begins with the first word;
//  3. the rest of the history entries that hold every word;
//  4. the rest of the programs whose name or target's name holds every word;
//  5. the folder entries that begin with the typed text, in name order.
// A text already shown is not shown again. Nothing for a text without a
// word. At most `mostRows` rows: the first ones of that order. Each row
// carries where the typed text matched in it.
std::vector<TSuggestionRow> RankSuggestions(const TSuggestionSources& sources,
                                            const std::wstring& typed, size_t mostRows,
                                            const TRankPreferences& preferences = {});

// The folder that a typed path names: the text up to and including its last
// backslash or slash; empty when it has none.
AnsiString TypedFolder(const AnsiString& typed);
