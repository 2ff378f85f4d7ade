#pragma once
// Which entries a field suggests for what has been typed into it, and in what
// order. Portable: every text is already case-folded by the caller, so that
// comparing the folded texts compares letters without regard to case.
#include "classlib/AnsiString.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One row of the suggestions: an entry of the field's history, or an entry of
// the typed folder; `Index` is its position in the list it came from.
struct TSuggestionRow {
    bool FromHistory;
    size_t Index;

    bool operator==(const TSuggestionRow& other) const {
        return FromHistory == other.FromHistory && Index == other.Index;
    }
};

// The rows for `typed`: the history entries that hold every typed word
// (words are split at blanks), first those that begin with the typed text,
// then those in which a part begins with the first word (a part starts at the
// start or after a backslash, slash, blank, full stop, hyphen or underscore),
// then the rest, each group in the history's order (most recent first). Then
// the folder entries that begin with the typed text, in name order. A text
// already shown is not shown again. Nothing for a text without a word. At
// most `mostRows` rows: the first ones of that order.
std::vector<TSuggestionRow> RankSuggestions(const std::vector<std::wstring>& history,
                                            const std::vector<std::wstring>& folderEntries,
                                            const std::wstring& typed, size_t mostRows);

// The folder that a typed path names: the text up to and including its last
// backslash or slash; empty when it has none.
AnsiString TypedFolder(const AnsiString& typed);
