#include "app/SuggestionRank.h"

#include <algorithm>
#include <cwchar>
#include <unordered_set>

namespace {

constexpr wchar_t kPartStarts[] = L"\\/ .-_";

// Only blanks separate words, and runs of them yield no empty word: " ab  c" gives "ab" and "c".
// The last word has no blank after it, so the search returns npos and min turns that into the
// text's length.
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

// True when `word` stands at the start of one of the parts of `entry`.
bool APartBeginsWith(const std::wstring& entry, const std::wstring& word) {
    for (size_t at = entry.find(word); at != std::wstring::npos; at = entry.find(word, at + 1))
        if (at == 0 || std::wcschr(kPartStarts, entry[at - 1]))
            return true;
    return false;
}

enum TGroup { grBeginsWithText, grPartBeginsWithWord, grRest, grCount };

TGroup GroupOf(const std::wstring& entry, const std::wstring& typed,
               const std::wstring& firstWord) {
    if (BeginsWith(entry, typed))
        return grBeginsWithText;
    return APartBeginsWith(entry, firstWord) ? grPartBeginsWithWord : grRest;
}

} // namespace

std::vector<TSuggestionRow> RankSuggestions(const std::vector<std::wstring>& history,
                                            const std::vector<std::wstring>& folderEntries,
                                            const std::wstring& typed, size_t mostRows) {
    const std::vector<std::wstring> words = SplitWords(typed);
    std::vector<TSuggestionRow> rows;
    if (words.empty() || mostRows == 0)
        return rows;
    std::vector<size_t> groups[grCount];
    for (size_t i = 0; i < history.size(); ++i)
        if (HoldsEveryWord(history[i], words))
            groups[GroupOf(history[i], typed, words.front())].push_back(i);

    // Views into the lists, which outlive the set.
    std::unordered_set<std::wstring_view> shown;
    const auto add = [&](bool fromHistory, size_t index, const std::wstring& text) {
        if (rows.size() < mostRows && shown.insert(text).second)
            rows.push_back({fromHistory, index});
    };
    for (const auto& group : groups)
        for (size_t i : group)
            add(true, i, history[i]);

    std::vector<size_t> entries;
    for (size_t i = 0; i < folderEntries.size(); ++i)
        if (rows.size() < mostRows && BeginsWith(folderEntries[i], typed))
            entries.push_back(i);
    std::stable_sort(entries.begin(), entries.end(), [&folderEntries](size_t a, size_t b) {
        return folderEntries[a] < folderEntries[b];
    });
    for (size_t i : entries)
        add(false, i, folderEntries[i]);
    return rows;
}

// The separator is kept, so "c:\docs\re" gives "c:\docs\" and a file name can be appended
// directly.
AnsiString TypedFolder(const AnsiString& typed) {
    const size_t last = typed.find_last_of("\\/");
    return last == AnsiString::npos ? AnsiString() : typed.substr(0, last + 1);
}
