#pragma once
// How a typed text matches a program: the program's names split into words
// once when the programs arrive, then, per keystroke, the kinds of match,
// strongest first, each with where the typed letters stand in the name.
// Portable: every text is folded by the caller (lower case, accents off, one
// code unit for one).
//
// A name splits into words at every character that is neither a letter nor
// a digit, where a lower-case letter is followed by a capital ("TeamViewer"
// is "Team" "Viewer") and between letters and digits ("obs64" is "obs"
// "64"). A typed word spells a run of consecutive words when it is made of
// a non-empty beginning of each of them, in order: "vsi" and "vsinst" spell
// "Visual Studio Installer"; several typed words spell runs that follow one
// another.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where the typed letters stand in a text: UTF-16 code-unit indices,
// ascending, each once.
using TMatchedAt = std::vector<uint16_t>;

// One word of a text: its code units [Start, End).
struct TWordSpan {
    uint16_t Start;
    uint16_t End;
};

// A text as the matching reads it.
struct TNameWords {
    std::wstring Folded; // as long as the shown text
    std::vector<TWordSpan> Words;
};

// `shown` split into words; `lowered` is the same text in the system's lower
// case (as long), which tells the capitals and, with the accents taken off,
// gives the folded text. A text longer than 65535 code units is matched in
// its first 65535.
TNameWords SplitName(const std::wstring& shown, const std::wstring& lowered);

// What the typed words of a program may match: its name (the row's text),
// its target's file name without extension and another name of it (the
// shortcut's own file name when the Start menu shows another), each with no
// words when there is none; and whether it was found only on the PATH.
struct TProgramTexts {
    TNameWords Name;
    TNameWords TargetName;
    TNameWords AltName = {};
    bool OnlyOnPath = false;
};

// The typed text, folded, prepared once per keystroke.
struct TTypedText {
    std::wstring Text;                      // without blanks at either end
    std::vector<std::wstring> Words;        // split at blanks, as typed
    std::vector<std::wstring> WordsLetters; // each word's letters and digits
    std::vector<std::wstring> Letters;      // the same without the empty ones
    std::wstring AllLetters;                // every typed letter and digit, in order
};

TTypedText PrepareTyped(const std::wstring& folded);

// The kinds of match, strongest first: the first four groups are the strong
// rows, the last three the weak ones.
enum class TNameMatch {
    Whole,                // the typed text is the name
    BeginsWithWholeWords, // the name begins with it, up to the end of a word
    Begins,               // the name begins with it (blanks and punctuation aside)
    TargetIs,             // it is the target's file name (or the other name)
    SpelledFromFirstWord, // the typed words spell runs of the name's words from its first
    SpelledFromLaterWord, // ... from a later word
    SpelledInTarget,      // ... of the target's file name or the other name
    LettersInOrder,       // every typed letter in order, the first at a word's start
    OneTypo,              // one typed word is one edit from a word's beginning
    Inside,               // every typed word is somewhere
    None
};

constexpr size_t kNameMatchKinds = static_cast<size_t>(TNameMatch::None);
constexpr size_t kStrongNameMatchKinds = static_cast<size_t>(TNameMatch::LettersInOrder);

inline bool IsStrong(TNameMatch kind) {
    return static_cast<size_t>(kind) < kStrongNameMatchKinds;
}

// The matchers of one text, one kind each: where the typed letters stand in
// `text`, or nothing when the typed text does not match it so.
using TMatcher = std::optional<TMatchedAt> (*)(const TTypedText& typed, const TNameWords& text);

std::optional<TMatchedAt> MatchWhole(const TTypedText& typed, const TNameWords& text);
std::optional<TMatchedAt> MatchBeginningUpToAWordsEnd(const TTypedText& typed,
                                                      const TNameWords& text);
std::optional<TMatchedAt> MatchBeginning(const TTypedText& typed, const TNameWords& text);
std::optional<TMatchedAt> MatchSpelledFromFirstWord(const TTypedText& typed,
                                                    const TNameWords& text);
std::optional<TMatchedAt> MatchSpelled(const TTypedText& typed, const TNameWords& text);
std::optional<TMatchedAt> MatchLettersInOrder(const TTypedText& typed, const TNameWords& text);

// The matchers of one typed word.
std::optional<TMatchedAt> WordInside(const std::wstring& word, const TNameWords& text);
// `word` (four letters or more) one edit away from the beginning of a word of
// `text`: a letter wrong, missing, extra, or two neighbours swapped. Nothing
// when it is that beginning with no edit.
std::optional<TMatchedAt> WordWithOneTypo(const std::wstring& word, const TNameWords& text);

// How the typed text matches a program: the strongest kind, and where the
// typed letters stand in its name (none when it matched elsewhere).
struct TProgramMatch {
    TNameMatch Kind = TNameMatch::None;
    TMatchedAt MatchedAt;
};

TProgramMatch MatchProgram(const TTypedText& typed, const TProgramTexts& program);
