#include "suggest/SuggestionRank.h"

#include <algorithm>
#include <cwchar>
#include <unordered_set>

namespace {

// Where a part of a history entry starts (paths and command lines), and
// where a word of a program's name starts.
constexpr wchar_t kPartStarts[] = L"\\/ .-_";
constexpr wchar_t kNameWordStarts[] = L" .-_";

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

// True when `word` stands at the start of `text` or right after one of `starts`.
bool APartBeginsWith(const std::wstring& text, const std::wstring& word, const wchar_t* starts) {
    for (size_t at = text.find(word); at != std::wstring::npos; at = text.find(word, at + 1))
        if (at == 0 || std::wcschr(starts, text[at - 1]))
            return true;
    return false;
}

enum THistoryGroup { hgBeginsWithText, hgPartBeginsWithWord, hgRest, hgCount };

THistoryGroup HistoryGroupOf(const std::wstring& entry, const std::wstring& typed,
                             const std::wstring& firstWord) {
    if (BeginsWith(entry, typed))
        return hgBeginsWithText;
    return APartBeginsWith(entry, firstWord, kPartStarts) ? hgPartBeginsWithWord : hgRest;
}

bool ProgramMatches(const TProgramTexts& program, const std::vector<std::wstring>& words) {
    return std::all_of(words.begin(), words.end(), [&program](const std::wstring& word) {
        return program.Name.find(word) != std::wstring::npos ||
               program.TargetName.find(word) != std::wstring::npos;
    });
}

bool IsStrongProgram(const TProgramTexts& program, const std::wstring& typed,
                     const std::wstring& firstWord) {
    return BeginsWith(program.Name, typed) ||
           APartBeginsWith(program.Name, firstWord, kNameWordStarts) ||
           BeginsWith(program.TargetName, firstWord);
}

// The rows in the making: each text once, no more than the most.
class TRows {
  public:
    explicit TRows(size_t most) : FMost(most) {}
    bool Full() const { return FRows.size() >= FMost; }
    // `text` must outlive the rows' making: the set holds a view of it.
    void Add(TRowSource source, size_t index, const std::wstring& text) {
        if (!Full() && FShown.insert(text).second)
            FRows.push_back({source, index});
    }
    std::vector<TSuggestionRow> Take() { return std::move(FRows); }

  private:
    size_t FMost;
    std::vector<TSuggestionRow> FRows;
    std::unordered_set<std::wstring_view> FShown;
};

} // namespace

std::vector<TSuggestionRow> RankSuggestions(const TSuggestionSources& sources,
                                            const std::wstring& typed, size_t mostRows) {
    const std::vector<std::wstring> words = SplitWords(typed);
    if (words.empty() || mostRows == 0)
        return {};
    const std::wstring& firstWord = words.front();
    std::vector<size_t> history[hgCount];
    for (size_t i = 0; i < sources.History.size(); ++i)
        if (HoldsEveryWord(sources.History[i], words))
            history[HistoryGroupOf(sources.History[i], typed, firstWord)].push_back(i);
    std::vector<size_t> strongPrograms, weakPrograms;
    for (size_t i = 0; i < sources.Programs.size(); ++i)
        if (ProgramMatches(sources.Programs[i], words))
            (IsStrongProgram(sources.Programs[i], typed, firstWord) ? strongPrograms : weakPrograms)
                .push_back(i);

    TRows rows(mostRows);
    const auto addHistory = [&](const std::vector<size_t>& group) {
        for (size_t i : group)
            rows.Add(TRowSource::History, i, sources.History[i]);
    };
    const auto addPrograms = [&](const std::vector<size_t>& group) {
        for (size_t i : group)
            rows.Add(TRowSource::Program, i, sources.Programs[i].Name);
    };
    addHistory(history[hgBeginsWithText]);
    addHistory(history[hgPartBeginsWithWord]);
    addPrograms(strongPrograms);
    addHistory(history[hgRest]);
    addPrograms(weakPrograms);

    std::vector<size_t> entries;
    for (size_t i = 0; i < sources.FolderEntries.size(); ++i)
        if (!rows.Full() && BeginsWith(sources.FolderEntries[i], typed))
            entries.push_back(i);
    std::stable_sort(entries.begin(), entries.end(), [&sources](size_t a, size_t b) {
        return sources.FolderEntries[a] < sources.FolderEntries[b];
    });
    for (size_t i : entries)
        rows.Add(TRowSource::FolderEntry, i, sources.FolderEntries[i]);
    return rows.Take();
}

AnsiString TypedFolder(const AnsiString& typed) {
    const size_t last = typed.find_last_of("\\/");
    return last == AnsiString::npos ? AnsiString() : typed.substr(0, last + 1);
}
