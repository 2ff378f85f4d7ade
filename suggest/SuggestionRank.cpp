#include "suggest/SuggestionRank.h"

#include <algorithm>
#include <cwchar>
#include <unordered_set>

namespace {

// Where a part of a history entry starts (paths and command lines).
constexpr wchar_t kPartStarts[] = L"\\/ .-_";

// The groups of rows, in the order in which the list shows them. The
// programs' groups are one per kind, and their strong kinds twice: the
// programs found only on the PATH (hundreds of system tools whose file names
// few people mean: "reg" means the Registry Editor before reg.exe) after the
// others; each weak kind holds the PATH's programs after the others.
constexpr size_t kWeakNameMatchKinds = kNameMatchKinds - kStrongNameMatchKinds;
constexpr size_t gHistoryBegins = 0;
constexpr size_t gHistoryPart = 1;
constexpr size_t gStrongPrograms = 2;
constexpr size_t gHistoryRest = gStrongPrograms + 2 * kStrongNameMatchKinds;
constexpr size_t gWeakPrograms = gHistoryRest + 1;
constexpr size_t gFolderEntries = gWeakPrograms + 2 * kWeakNameMatchKinds;
constexpr size_t gGroupCount = gFolderEntries + 1;

size_t ProgramGroup(TNameMatch kind, bool onlyOnPath) {
    const size_t k = static_cast<size_t>(kind);
    if (IsStrong(kind))
        return gStrongPrograms + (onlyOnPath ? kStrongNameMatchKinds : 0) + k;
    return gWeakPrograms + 2 * (k - kStrongNameMatchKinds) + (onlyOnPath ? 1 : 0);
}

std::vector<std::wstring> SplitWords(const std::wstring& text) {
    std::vector<std::wstring> words;
    size_t start = 0;
    while ((start = text.find_first_not_of(L' ', start)) != std::wstring::npos) {
        const size_t end = std::min(text.find(L' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

bool HoldsEveryWord(const std::wstring& entry, const std::vector<std::wstring>& words) {
    return std::all_of(words.begin(), words.end(), [&entry](const std::wstring& word) {
        return entry.find(word) != std::wstring::npos;
    });
}

bool BeginsWith(const std::wstring& text, const std::wstring& start) {
    return text.compare(0, start.size(), start) == 0;
}

// Where `word` first stands at the start of `text` or right after one of
// `starts`; npos when nowhere.
size_t PartStartOf(const std::wstring& text, const std::wstring& word, const wchar_t* starts) {
    for (size_t at = text.find(word); at != std::wstring::npos; at = text.find(word, at + 1))
        if (at == 0 || std::wcschr(starts, text[at - 1]))
            return at;
    return std::wstring::npos;
}

enum THistoryGroup { hgBeginsWithText, hgPartBeginsWithWord, hgRest, hgCount };

THistoryGroup HistoryGroupOf(const std::wstring& entry, const std::wstring& typed,
                             const std::wstring& firstWord) {
    if (BeginsWith(entry, typed))
        return hgBeginsWithText;
    return PartStartOf(entry, firstWord, kPartStarts) != std::wstring::npos ? hgPartBeginsWithWord
                                                                            : hgRest;
}

// Where the typed letters stand in a row's text, in the making: sorted and
// each once when taken.
class TPositions {
  public:
    // The letters of `part` (blanks aside) standing at `at` in the text.
    void Add(const std::wstring& part, size_t at) {
        for (size_t i = 0; i < part.size(); ++i)
            if (part[i] != L' ' && at + i <= UINT16_MAX)
                FAt.push_back(static_cast<uint16_t>(at + i));
    }
    // Each word where it first occurs in `text`, unless `except` is it.
    void AddFirstOccurrences(const std::wstring& text, const std::vector<std::wstring>& words,
                             size_t except = SIZE_MAX) {
        for (size_t w = 0; w < words.size(); ++w) {
            const size_t at = text.find(words[w]);
            if (w != except && at != std::wstring::npos)
                Add(words[w], at);
        }
    }
    std::vector<uint16_t> Take() {
        std::sort(FAt.begin(), FAt.end());
        FAt.erase(std::unique(FAt.begin(), FAt.end()), FAt.end());
        return std::move(FAt);
    }

  private:
    std::vector<uint16_t> FAt;
};

// Where the typed text matched in a text: the whole text where it begins
// the text, else the first word where it begins a part, and every other
// word where it first occurs.
std::vector<uint16_t> MatchedAtIn(const std::wstring& text, const std::wstring& typed,
                                  const std::vector<std::wstring>& words, const wchar_t* starts) {
    TPositions positions;
    if (BeginsWith(text, typed)) {
        positions.Add(typed, 0);
        return positions.Take();
    }
    const size_t part = PartStartOf(text, words.front(), starts);
    if (part != std::wstring::npos)
        positions.Add(words.front(), part);
    positions.AddFirstOccurrences(text, words, part != std::wstring::npos ? 0 : SIZE_MAX);
    return positions.Take();
}

double WeightOf(const std::vector<double>* weights, size_t index) {
    return weights && index < weights->size() ? (*weights)[index] : 0.0;
}

// The rows of a weight above 0 first, highest first; the rest after them;
// each keeping the group's order among its equals.
void PreferWeighted(std::vector<TSuggestionRow>& group, const std::vector<double>* weights) {
    if (!weights || weights->empty())
        return;
    const auto unweighted =
        std::stable_partition(group.begin(), group.end(), [weights](const TSuggestionRow& row) {
            return WeightOf(weights, row.Index) > 0.0;
        });
    std::stable_sort(group.begin(), unweighted,
                     [weights](const TSuggestionRow& a, const TSuggestionRow& b) {
                         return WeightOf(weights, a.Index) > WeightOf(weights, b.Index);
                     });
}

// The rows in the making: each text once, no more than the most.
class TRows {
  public:
    explicit TRows(size_t most) : FMost(most) {}
    bool Full() const { return FRows.size() >= FMost; }
    // `text` must outlive the rows' making: the set holds a view of it.
    void Add(TSuggestionRow row, const std::wstring& text) {
        if (!Full() && FShown.insert(text).second)
            FRows.push_back(std::move(row));
    }
    std::vector<TSuggestionRow> Take() { return std::move(FRows); }

  private:
    size_t FMost;
    std::vector<TSuggestionRow> FRows;
    std::unordered_set<std::wstring_view> FShown;
};

class TRanking {
  public:
    TRanking(const TSuggestionSources& sources, const std::wstring& typed)
        : FSources(sources), FTyped(typed), FWords(SplitWords(typed)) {}

    std::vector<TSuggestionRow> Rank(size_t mostRows, const TRankPreferences& preferences) {
        if (FWords.empty() || mostRows == 0)
            return {};
        GroupHistory();
        GroupPrograms();
        GroupFolderEntries();
        for (size_t group = 0; group < gGroupCount; ++group) {
            if (IsProgramGroup(group)) {
                ShorterNamesFirst(FGroups[group]);
                PreferWeighted(FGroups[group], preferences.ProgramWeights);
            } else if (group != gFolderEntries) {
                PreferWeighted(FGroups[group], preferences.HistoryWeights);
            }
        }

        TRows rows(mostRows);
        const TSuggestionRow* taken = preferences.Taken ? Find(*preferences.Taken) : nullptr;
        if (taken)
            Emit(rows, *taken);
        for (const std::vector<TSuggestionRow>& group : FGroups)
            for (const TSuggestionRow& row : group)
                if (&row != taken)
                    Emit(rows, row);
        return rows.Take();
    }

  private:
    static size_t HistoryGroup(THistoryGroup group) {
        static const size_t groups[hgCount] = {gHistoryBegins, gHistoryPart, gHistoryRest};
        return groups[group];
    }

    static bool IsProgramGroup(size_t group) {
        return (group >= gStrongPrograms && group < gHistoryRest) ||
               (group >= gWeakPrograms && group < gFolderEntries);
    }

    // Programs of one kind: the shorter name first, then in name order (the
    // order of the list).
    void ShorterNamesFirst(std::vector<TSuggestionRow>& group) const {
        const auto lengthOf = [this](const TSuggestionRow& row) {
            return FSources.Programs[row.Index].Name.Folded.size();
        };
        std::stable_sort(group.begin(), group.end(),
                         [&lengthOf](const TSuggestionRow& a, const TSuggestionRow& b) {
                             return lengthOf(a) < lengthOf(b);
                         });
    }

    void GroupHistory() {
        const std::wstring& firstWord = FWords.front();
        for (size_t i = 0; i < FSources.History.size(); ++i)
            if (HoldsEveryWord(FSources.History[i], FWords))
                FGroups[HistoryGroup(HistoryGroupOf(FSources.History[i], FTyped, firstWord))]
                    .push_back({TRowSource::History, i});
    }

    void GroupPrograms() {
        const TTypedText typed = PrepareTyped(FTyped);
        for (size_t i = 0; i < FSources.Programs.size(); ++i) {
            const TProgramTexts& program = FSources.Programs[i];
            TProgramMatch match = MatchProgram(typed, program);
            if (match.Kind != TNameMatch::None)
                FGroups[ProgramGroup(match.Kind, program.OnlyOnPath)].push_back(
                    {TRowSource::Program, i, std::move(match.MatchedAt)});
        }
    }

    void GroupFolderEntries() {
        std::vector<TSuggestionRow>& entries = FGroups[gFolderEntries];
        for (size_t i = 0; i < FSources.FolderEntries.size(); ++i)
            if (BeginsWith(FSources.FolderEntries[i], FTyped))
                entries.push_back({TRowSource::FolderEntry, i});
        const auto& texts = FSources.FolderEntries;
        std::stable_sort(entries.begin(), entries.end(),
                         [&texts](const TSuggestionRow& a, const TSuggestionRow& b) {
                             return texts[a.Index] < texts[b.Index];
                         });
    }

    const TSuggestionRow* Find(const TSuggestionRow& wanted) const {
        for (const std::vector<TSuggestionRow>& group : FGroups)
            for (const TSuggestionRow& row : group)
                if (row == wanted)
                    return &row;
        return nullptr;
    }

    const std::wstring& TextOf(const TSuggestionRow& row) const {
        switch (row.Source) {
        case TRowSource::History:
            return FSources.History[row.Index];
        case TRowSource::Program:
            return FSources.Programs[row.Index].Name.Folded;
        case TRowSource::FolderEntry:
            break;
        }
        return FSources.FolderEntries[row.Index];
    }

    // Adds the row with where the typed text matched in it: the history's
    // and the folder's only now, for the few rows shown.
    void Emit(TRows& rows, const TSuggestionRow& row) const {
        if (rows.Full())
            return;
        TSuggestionRow shown = row;
        if (row.Source != TRowSource::Program)
            shown.MatchedAt = MatchedAtIn(TextOf(row), FTyped, FWords, kPartStarts);
        rows.Add(std::move(shown), TextOf(row));
    }

    const TSuggestionSources& FSources;
    const std::wstring& FTyped;
    const std::vector<std::wstring> FWords;
    std::vector<TSuggestionRow> FGroups[gGroupCount];
};

} // namespace

std::vector<TSuggestionRow> RankSuggestions(const TSuggestionSources& sources,
                                            const std::wstring& typed, size_t mostRows,
                                            const TRankPreferences& preferences) {
    return TRanking(sources, typed).Rank(mostRows, preferences);
}

AnsiString TypedFolder(const AnsiString& typed) {
    const size_t last = typed.find_last_of("\\/");
    return last == AnsiString::npos ? AnsiString() : typed.substr(0, last + 1);
}
