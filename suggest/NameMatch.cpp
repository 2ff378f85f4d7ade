#include "suggest/NameMatch.h"

#include "suggest/AccentFold.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// A typed word shorter than this is never taken for a typo: one edit from
// the beginning of some word is true of most three-letter words.
constexpr size_t kShortestTypoWord = 4;
// How many typed words may hold a typo: with two, almost any text matches.
constexpr int kMostTypoWords = 1;
// The longest text matched: positions are 16-bit indices.
constexpr size_t kLongestText = UINT16_MAX;

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Letters and digits of every script; the rest (blanks, punctuation, symbols)
// stands between words.
bool IsWordCharacter(wchar_t c) {
    if (c < 0x80)
        return IsDigit(c) || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    if (c < 0xC0) // Latin-1 punctuation and signs; three letters among them
        return c == 0xAA || c == 0xB5 || c == 0xBA;
    const auto within = [c](wchar_t first, wchar_t last) { return c >= first && c <= last; };
    return c != 0xD7 && c != 0xF7 && !within(0x2000, 0x2BFF) &&  // punctuation, signs, arrows
           !within(0x3000, 0x303F) && !within(0xFE30, 0xFE4F) && // CJK punctuation
           !within(0xFF00, 0xFF0F) && !within(0xFF1A, 0xFF20) && // full-width punctuation
           !within(0xFF3B, 0xFF40) && !within(0xFF5B, 0xFF65);
}

// True when a new word starts at `at`, right after another word character:
// a capital after a lower-case letter, or a digit beside a letter.
bool WordBreaksAt(const std::wstring& shown, const std::wstring& lowered, size_t at) {
    const size_t before = at - 1;
    if (IsDigit(shown[before]) != IsDigit(shown[at]))
        return true;
    const bool lowerBefore = !IsDigit(shown[before]) && shown[before] == lowered[before];
    const bool capitalAt = shown[at] != lowered[at];
    return lowerBefore && capitalAt;
}

std::wstring_view WordOf(const TNameWords& text, const TWordSpan& word) {
    return std::wstring_view(text.Folded).substr(word.Start, word.End - word.Start);
}

// `count` typed letters stand at `at` onwards, one after another.
void AddRun(TMatchedAt& matched, size_t at, size_t count) {
    for (size_t i = 0; i < count; ++i)
        matched.push_back(static_cast<uint16_t>(at + i));
}

TMatchedAt Sorted(TMatchedAt matched) {
    std::sort(matched.begin(), matched.end());
    matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
    return matched;
}

size_t CommonPrefix(std::wstring_view a, std::wstring_view b) {
    const size_t most = std::min(a.size(), b.size());
    size_t n = 0;
    while (n < most && a[n] == b[n])
        ++n;
    return n;
}

bool IsPrefixOf(std::wstring_view start, std::wstring_view text) {
    return start.size() <= text.size() && text.compare(0, start.size(), start) == 0;
}

// Where `letters` (the typed ones) begin the letters of `text` (blanks and
// punctuation aside in both); `endsAWord` tells whether the last typed
// letter ends a word of the text.
std::optional<TMatchedAt> BeginningOf(const std::wstring& letters, const TNameWords& text,
                                      bool& endsAWord) {
    if (letters.empty())
        return std::nullopt;
    TMatchedAt matched;
    size_t next = 0;
    for (const TWordSpan& word : text.Words) {
        for (size_t at = word.Start; at < word.End; ++at) {
            if (text.Folded[at] != letters[next])
                return std::nullopt;
            matched.push_back(static_cast<uint16_t>(at));
            if (++next == letters.size()) {
                endsAWord = at + 1 == word.End;
                return matched;
            }
        }
    }
    return std::nullopt;
}

// Where `typed` spells the run of the text's words that begins at word
// `first` and ends the earliest: each word gives a non-empty beginning, in
// order. The run's end (one past its last word) goes to `end`, the letters'
// places to the end of `matched`.
bool SpellRun(std::wstring_view typed, const TNameWords& text, size_t first, size_t& end,
              TMatchedAt& matched) {
    const size_t n = typed.size();
    // cameFrom[k][p]: where the letters stood before word first+k gave those
    // up to p; npos when that word cannot end there.
    std::vector<std::vector<size_t>> cameFrom;
    std::vector<bool> reached(n + 1, false);
    reached[0] = true;
    for (size_t k = first; k < text.Words.size(); ++k) {
        const std::wstring_view word = WordOf(text, text.Words[k]);
        std::vector<size_t> from(n + 1, std::wstring_view::npos);
        bool any = false;
        for (size_t p = 0; p < n; ++p) {
            if (!reached[p])
                continue;
            const size_t common = CommonPrefix(typed.substr(p), word);
            for (size_t length = 1; length <= common; ++length)
                if (from[p + length] == std::wstring_view::npos) {
                    from[p + length] = p;
                    any = true;
                }
        }
        cameFrom.push_back(std::move(from));
        if (cameFrom.back()[n] != std::wstring_view::npos) {
            end = k + 1;
            for (size_t p = n, j = cameFrom.size(); j-- > 0;) {
                const size_t before = cameFrom[j][p];
                AddRun(matched, text.Words[first + j].Start, p - before);
                p = before;
            }
            return true;
        }
        if (!any)
            return false;
        for (size_t p = 0; p <= n; ++p)
            reached[p] = cameFrom.back()[p] != std::wstring_view::npos;
    }
    return false;
}

// The typed words from `w` on spell runs that follow one another from word
// `from` on; the first of them at word 0 when `atFirstWord`.
bool SpellWords(const std::vector<std::wstring>& words, size_t w, const TNameWords& text,
                size_t from, bool atFirstWord, TMatchedAt& matched) {
    if (w == words.size())
        return true;
    const size_t lastStart = atFirstWord ? 0 : text.Words.size();
    for (size_t start = from; start < text.Words.size() && start <= lastStart; ++start) {
        if (text.Folded[text.Words[start].Start] != words[w].front())
            continue;
        const size_t mark = matched.size();
        size_t end = 0;
        if (SpellRun(words[w], text, start, end, matched) &&
            SpellWords(words, w + 1, text, end, false, matched))
            return true;
        matched.resize(mark);
    }
    return false;
}

std::optional<TMatchedAt> Spelled(const TTypedText& typed, const TNameWords& text,
                                  bool atFirstWord) {
    TMatchedAt matched;
    if (typed.Letters.empty() || !SpellWords(typed.Letters, 0, text, 0, atFirstWord, matched))
        return std::nullopt;
    return Sorted(std::move(matched));
}

// `typed` one edit away from a beginning of `word`, the edit at `i`, the
// first letter where they differ; where the typed letters stand in the word.
std::optional<TMatchedAt> OneEditAt(std::wstring_view typed, std::wstring_view word, size_t i) {
    const std::wstring_view after = typed.substr(i + 1);
    const bool inWord = i < word.size();
    // Where the typed letters from `from` on stand in the word, from `at` on.
    size_t from = i + 1, at = 0;
    if (inWord && IsPrefixOf(after, word.substr(i + 1))) { // a letter wrong
        at = i + 1;
    } else if (IsPrefixOf(after, word.substr(i))) { // a letter too many
        at = i;
    } else if (inWord && IsPrefixOf(typed.substr(i), word.substr(i + 1))) { // one missing
        from = i;
        at = i + 1;
    } else if (i + 1 < typed.size() && i + 1 < word.size() && typed[i] == word[i + 1] &&
               typed[i + 1] == word[i] && IsPrefixOf(typed.substr(i + 2), word.substr(i + 2))) {
        from = i; // two neighbours swapped
        at = i;
    } else {
        return std::nullopt;
    }
    TMatchedAt matched;
    AddRun(matched, 0, i);
    AddRun(matched, at, typed.size() - from);
    return matched;
}

std::optional<TMatchedAt> Shifted(std::optional<TMatchedAt> matched, size_t by) {
    if (matched)
        for (uint16_t& at : *matched)
            at = static_cast<uint16_t>(at + by);
    return matched;
}

std::wstring LettersOf(const std::wstring& word) {
    std::wstring letters;
    for (wchar_t c : word)
        if (IsWordCharacter(c))
            letters += c;
    return letters;
}

// The texts other than the name that typed words may match.
std::array<const TNameWords*, 2> OtherNames(const TProgramTexts& program) {
    return {&program.TargetName, &program.AltName};
}

// Where `word` stands in the name, by `match`; empty when only in another
// name of the program; nothing when in none.
template <class TWordMatcher>
std::optional<TMatchedAt> FoundInProgram(const std::wstring& word, const TProgramTexts& program,
                                         TWordMatcher match) {
    if (std::optional<TMatchedAt> inName = match(word, program.Name))
        return inName;
    for (const TNameWords* other : OtherNames(program))
        if (match(word, *other))
            return TMatchedAt{};
    return std::nullopt;
}

// Every typed word somewhere in the name or in another name of the program,
// or, for one word at most, one edit from a word's beginning there: the
// kind (one typo or inside) and where the words found in the name stand.
TProgramMatch EveryWordFound(const TTypedText& typed, const TProgramTexts& program) {
    TMatchedAt matched;
    int typos = 0;
    for (size_t w = 0; w < typed.Words.size(); ++w) {
        std::optional<TMatchedAt> found = FoundInProgram(typed.Words[w], program, WordInside);
        if (!found && typos < kMostTypoWords) {
            found = FoundInProgram(typed.WordsLetters[w], program, WordWithOneTypo);
            typos += found.has_value();
        }
        if (!found)
            return {};
        matched.insert(matched.end(), found->begin(), found->end());
    }
    if (typed.Words.empty())
        return {};
    return {typos ? TNameMatch::OneTypo : TNameMatch::Inside, Sorted(std::move(matched))};
}

// The kinds that one matcher tells over one text: the name, or the others
// (where a match gives no places in the name).
struct TRule {
    TNameMatch Kind;
    bool InName;
    TMatcher Matcher;
};

const TRule kRules[] = {
    {TNameMatch::Whole, true, MatchWhole},
    {TNameMatch::BeginsWithWholeWords, true, MatchBeginningUpToAWordsEnd},
    {TNameMatch::Begins, true, MatchBeginning},
    {TNameMatch::TargetIs, false, MatchWhole},
    {TNameMatch::SpelledFromFirstWord, true, MatchSpelledFromFirstWord},
    {TNameMatch::SpelledFromLaterWord, true, MatchSpelled},
    {TNameMatch::SpelledInTarget, false, MatchSpelled},
    {TNameMatch::LettersInOrder, true, MatchLettersInOrder},
    {TNameMatch::LettersInOrder, false, MatchLettersInOrder},
};

} // namespace

TNameWords SplitName(const std::wstring& shown, const std::wstring& lowered) {
    TNameWords text{WithoutAccents(lowered), {}};
    const bool sameLength = shown.size() == lowered.size();
    const std::wstring& cased = sameLength ? shown : lowered;
    const size_t length = std::min(cased.size(), kLongestText);
    text.Folded.resize(std::min(text.Folded.size(), length));
    size_t start = std::wstring::npos;
    const auto endWord = [&](size_t end) {
        if (start != std::wstring::npos)
            text.Words.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(end)});
        start = std::wstring::npos;
    };
    for (size_t at = 0; at < length; ++at) {
        if (!IsWordCharacter(cased[at])) {
            endWord(at);
            continue;
        }
        if (start != std::wstring::npos && WordBreaksAt(cased, lowered, at))
            endWord(at);
        if (start == std::wstring::npos)
            start = at;
    }
    endWord(length);
    return text;
}

TTypedText PrepareTyped(const std::wstring& folded) {
    TTypedText typed;
    const size_t first = folded.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return typed;
    typed.Text = folded.substr(first, folded.find_last_not_of(L' ') - first + 1);
    for (size_t start = 0; start < typed.Text.size();) {
        const size_t end = std::min(typed.Text.find(L' ', start), typed.Text.size());
        if (end > start) {
            typed.Words.push_back(typed.Text.substr(start, end - start));
            typed.WordsLetters.push_back(LettersOf(typed.Words.back()));
            typed.AllLetters += typed.WordsLetters.back();
            if (!typed.WordsLetters.back().empty())
                typed.Letters.push_back(typed.WordsLetters.back());
        }
        start = end + 1;
    }
    return typed;
}

std::optional<TMatchedAt> MatchWhole(const TTypedText& typed, const TNameWords& text) {
    if (typed.Text.empty() || typed.Text != text.Folded)
        return std::nullopt;
    TMatchedAt matched;
    for (size_t at = 0; at < text.Folded.size(); ++at)
        if (text.Folded[at] != L' ')
            matched.push_back(static_cast<uint16_t>(at));
    return matched;
}

std::optional<TMatchedAt> MatchBeginningUpToAWordsEnd(const TTypedText& typed,
                                                      const TNameWords& text) {
    bool endsAWord = false;
    std::optional<TMatchedAt> matched = BeginningOf(typed.AllLetters, text, endsAWord);
    return endsAWord ? matched : std::nullopt;
}

std::optional<TMatchedAt> MatchBeginning(const TTypedText& typed, const TNameWords& text) {
    bool endsAWord = false;
    return BeginningOf(typed.AllLetters, text, endsAWord);
}

std::optional<TMatchedAt> MatchSpelledFromFirstWord(const TTypedText& typed,
                                                    const TNameWords& text) {
    return Spelled(typed, text, true);
}

std::optional<TMatchedAt> MatchSpelled(const TTypedText& typed, const TNameWords& text) {
    return Spelled(typed, text, false);
}

std::optional<TMatchedAt> MatchLettersInOrder(const TTypedText& typed, const TNameWords& text) {
    const std::wstring& letters = typed.AllLetters;
    if (letters.empty())
        return std::nullopt;
    for (const TWordSpan& word : text.Words) {
        if (text.Folded[word.Start] != letters.front())
            continue;
        TMatchedAt matched{word.Start};
        for (size_t at = word.Start + 1; at < text.Folded.size() && matched.size() < letters.size();
             ++at)
            if (text.Folded[at] == letters[matched.size()])
                matched.push_back(static_cast<uint16_t>(at));
        if (matched.size() == letters.size())
            return matched;
    }
    return std::nullopt;
}

std::optional<TMatchedAt> WordInside(const std::wstring& word, const TNameWords& text) {
    const size_t at = word.empty() ? std::wstring::npos : text.Folded.find(word);
    if (at == std::wstring::npos)
        return std::nullopt;
    TMatchedAt matched;
    AddRun(matched, at, word.size());
    return matched;
}

std::optional<TMatchedAt> WordWithOneTypo(const std::wstring& word, const TNameWords& text) {
    if (word.size() < kShortestTypoWord)
        return std::nullopt;
    for (const TWordSpan& span : text.Words) {
        const std::wstring_view name = WordOf(text, span);
        const size_t common = CommonPrefix(word, name);
        if (common == word.size())
            continue; // no typo: the word's own beginning
        if (std::optional<TMatchedAt> matched = OneEditAt(word, name, common))
            return Shifted(std::move(matched), span.Start);
    }
    return std::nullopt;
}

TProgramMatch MatchProgram(const TTypedText& typed, const TProgramTexts& program) {
    for (const TRule& rule : kRules) {
        if (rule.InName) {
            if (std::optional<TMatchedAt> matched = rule.Matcher(typed, program.Name))
                return {rule.Kind, std::move(*matched)};
            continue;
        }
        for (const TNameWords* other : OtherNames(program))
            if (rule.Matcher(typed, *other))
                return {rule.Kind, {}};
    }
    return EveryWordFound(typed, program);
}
