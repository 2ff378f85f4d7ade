// How a typed text matches a program's names: the words of a name, each
// kind of match with where the typed letters stand, and the accents taken
// off.
#include "suggest/AccentFold.h"
#include "suggest/NameMatch.h"

#include "CaseName.h"
#include "ProgramTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::wstring>;

Words WordsOf(const TNameWords& text) {
    Words words;
    for (const TWordSpan& word : text.Words)
        words.push_back(text.Folded.substr(word.Start, word.End - word.Start));
    return words;
}

struct SplitCase {
    const char* name;
    std::wstring shown;
    Words expected;
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, GivesTheWordsOfAName) {
    const SplitCase& c = GetParam();
    const TNameWords text = TestWords(c.shown);
    EXPECT_EQ(WordsOf(text), c.expected);
    EXPECT_EQ(text.Folded.size(), c.shown.size()) << "one code unit for one";
}

const SplitCase kSplitCases[] = {
    {"AtBlanks", L"Letter  Writer ", {L"letter", L"writer"}},
    {"AtPunctuation", L"a-b_c.d+e(f)g,h", {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h"}},
    {"WhereALowerCaseLetterIsFollowedByACapital",
     L"TeamViewer PowerPoint iTunes",
     {L"team", L"viewer", L"power", L"point", L"i", L"tunes"}},
    {"CapitalsInARowStayOneWord", L"POWERPNT OBS", {L"powerpnt", L"obs"}},
    {"BetweenLettersAndDigits",
     L"7-Zip obs64 x86Tools",
     {L"7", L"zip", L"obs", L"64", L"x", L"86", L"tools"}},
    {"AtSignsOutsideAscii",
     L"Microsoft\u00AE Word\u2122 \u2013 Tom\u2019s",
     {L"microsoft", L"word", L"tom", L"s"}},
    {"AccentsOff", L"Caf\u00E9 \u00C9T\u00C9", {L"cafe", L"ete"}},
    {"OtherScripts",
     L"\u0411\u043B\u043E\u043A\u043D\u043E\u0442 \u03A3\u03BF\u03C6",
     {L"\u0431\u043B\u043E\u043A\u043D\u043E\u0442", L"\u03C3\u03BF\u03C6"}},
    {"NoWords", L" ++ ", {}},
    {"Empty", L"", {}},
};

INSTANTIATE_TEST_SUITE_P(Names, Split, ::testing::ValuesIn(kSplitCases), CaseName());

struct MatchCase {
    const char* name;
    std::wstring typed; // as typed: folded as the field folds it
    ProgramCase program;
    TNameMatch expected;
    std::optional<TMatchedAt> matchedAt = std::nullopt; // checked when given
};

void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << c.name;
}

class Match : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Match, GivesTheStrongestKindAndWhereTheLettersStand) {
    const MatchCase& c = GetParam();
    const TProgramMatch match = MatchProgram(PrepareTyped(WithoutAccents(TestLower(c.typed))),
                                             TextsOf({c.program}).front());
    EXPECT_EQ(static_cast<int>(match.Kind), static_cast<int>(c.expected));
    if (c.matchedAt) {
        EXPECT_EQ(match.MatchedAt, *c.matchedAt);
    }
}

constexpr TNameMatch kWhole = TNameMatch::Whole;
constexpr TNameMatch kBeginsWords = TNameMatch::BeginsWithWholeWords;
constexpr TNameMatch kBegins = TNameMatch::Begins;
constexpr TNameMatch kTargetIs = TNameMatch::TargetIs;
constexpr TNameMatch kSpelledFirst = TNameMatch::SpelledFromFirstWord;
constexpr TNameMatch kSpelledLater = TNameMatch::SpelledFromLaterWord;
constexpr TNameMatch kSpelledTarget = TNameMatch::SpelledInTarget;
constexpr TNameMatch kInOrder = TNameMatch::LettersInOrder;
constexpr TNameMatch kTypo = TNameMatch::OneTypo;
constexpr TNameMatch kInside = TNameMatch::Inside;
constexpr TNameMatch kNone = TNameMatch::None;

const ProgramCase kVsInstaller = {L"Visual Studio Installer", L"setup"};
const ProgramCase kVsCode = {L"Visual Studio Code", L"Code"};
const ProgramCase kSevenZip = {L"7-Zip File Manager", L"7zFM"};
const ProgramCase kChrome = {L"Google Chrome", L"chrome"};

const MatchCase kMatchCases[] = {
    // The whole name, case and accents aside; blanks around the text too.
    {"WholeName", L"Mail ", {L"Mail", L"HxMail"}, kWhole, TMatchedAt{0, 1, 2, 3}},
    {"WholeNameOfWords", L"hyper-v manager", {L"Hyper-V Manager"}, kWhole},
    // The name begins with it, blanks and punctuation aside in both.
    {"BeginningOfAName", L"mail", {L"Mailbird"}, kBegins, TMatchedAt{0, 1, 2, 3}},
    {"BeginningUpToAWordsEnd",
     L"obs",
     {L"OBS Studio", L"obs64"},
     kBeginsWords,
     TMatchedAt{0, 1, 2}},
    {"BeginningInsideAWord", L"obs", {L"Obsidian"}, kBegins},
    {"BeginningWithoutThePunctuation",
     L"hyperv",
     {L"Hyper-V Manager", L"virtmgmt"},
     kBeginsWords,
     TMatchedAt{0, 1, 2, 3, 4, 6}},
    {"BeginningWithTheTypedPunctuation", L"hyper-v", {L"Hyper-V Manager"}, kBeginsWords},
    {"BeginningWithoutTheNamesPunctuation",
     L"7zip",
     {kSevenZip},
     kBeginsWords,
     TMatchedAt{0, 2, 3, 4}},
    {"BeginningAcrossBlanks", L"obs 64", {L"obs64"}, kBeginsWords},
    // The target's file name, or the other name.
    {"TargetsFileName",
     L"mstsc",
     {L"Remote Desktop Connection", L"mstsc"},
     kTargetIs,
     TMatchedAt{}},
    {"TargetsFileNameOfPowerShell", L"pwsh", {L"PowerShell 7", L"pwsh"}, kTargetIs},
    {"OtherName", L"rechner", {L"Calculator", L"calc", L"Rechner"}, kTargetIs},
    // Spelled: a beginning of each word of a run, in order.
    {"Initials", L"vsi", kVsInstaller, kSpelledFirst, TMatchedAt{0, 7, 14}},
    {"InitialsOfGluedWords", L"tv", {L"TeamViewer"}, kSpelledFirst, TMatchedAt{0, 4}},
    {"BeginningsGlued",
     L"medplay",
     {L"Media Player"},
     kSpelledFirst,
     TMatchedAt{0, 1, 2, 6, 7, 8, 9}},
    {"InitialsThenAWordsBeginning", L"vsinst", kVsInstaller, kSpelledFirst,
     TMatchedAt{0, 7, 14, 15, 16, 17}},
    {"DigitsAndLetters", L"7zipfm", kSevenZip, kSpelledFirst, TMatchedAt{0, 2, 3, 4, 6, 11}},
    {"WordsGlued", L"vscode", kVsCode, kSpelledFirst},
    {"TypedWordsSpellRunsInOrder", L"vs code", kVsCode, kSpelledFirst},
    {"TypedWordsMaySkipWords", L"vis inst", kVsInstaller, kSpelledFirst,
     TMatchedAt{0, 1, 2, 14, 15, 16, 17}},
    {"TwoInitials", L"tm", {L"Task Manager"}, kSpelledFirst},
    {"EachTypedWordItsOwnWord", L"dev man", {L"Device Manager"}, kSpelledFirst},
    {"ALaterWord", L"code", {kVsCode.name}, kSpelledLater, TMatchedAt{14, 15, 16, 17}},
    {"ALaterRun", L"stco", {kVsCode.name}, kSpelledLater},
    {"TheTargetsFileNameBeforeALaterWord", L"code", kVsCode, kTargetIs},
    {"SpelledInTheTarget", L"fm", {L"Archiver", L"7zFM"}, kSpelledTarget, TMatchedAt{}},
    {"SpelledInTheOtherName", L"rech", {L"Calculator", L"calc", L"Rechner"}, kSpelledTarget},
    // Letters in order, the first at a word's start.
    {"LettersInOrder", L"ffx", {L"Firefox"}, kInOrder, TMatchedAt{0, 4, 6}},
    {"LettersInOrderInTheName",
     L"ppt",
     {L"PowerPoint", L"POWERPNT"},
     kInOrder,
     TMatchedAt{0, 5, 9}},
    {"LettersInOrderInTheTarget", L"pwpt", {L"Slides", L"POWERPNT"}, kInOrder, TMatchedAt{}},
    {"LettersInOrderFromALaterWord", L"mgr", {L"Device Manager"}, kInOrder},
    // One typo in a word of four letters or more.
    {"TypoNeighboursSwapped", L"thunderbrid", {L"Thunderbird"}, kTypo},
    {"TypoALetterWrong", L"calculater", {L"Calculator"}, kTypo},
    {"TypoInALaterWord", L"chorme", {kChrome}, kTypo, TMatchedAt{7, 8, 9, 10, 11, 12}},
    // A letter missing leaves the rest in order, or inside: it shows as a
    // typo only where the words come in another order.
    {"TypoALetterMissing",
     L"browser chrme",
     {L"Google Chrome Browser"},
     kTypo,
     TMatchedAt{7, 8, 9, 11, 12, 14, 15, 16, 17, 18, 19, 20}},
    {"TypoALetterTooMany", L"chroome", {kChrome.name}, kTypo},
    {"AMissingLetterLeavesTheLettersInOrder",
     L"chrme",
     {kChrome.name},
     kInOrder,
     TMatchedAt{7, 8, 9, 11, 12}},
    {"TypoTheFirstLetter", L"xhro", {kChrome.name}, kTypo},
    {"TypoAtTheEndOfTheWord", L"firefoxx", {L"Firefox"}, kTypo},
    {"TypoOfTheTargetsFileName",
     L"mstcs",
     {L"Remote Desktop Connection", L"mstsc"},
     kTypo,
     TMatchedAt{}},
    {"TypoBesideAnExactWord", L"visaul studio", {L"Visual Studio"}, kTypo},
    {"TwoTyposInAWordAreTooMany", L"choreme", {kChrome.name}, kNone},
    {"ATypoInEachOfTwoWordsIsTooMany", L"visaul stuido", {L"Visual Studio"}, kNone},
    {"AShortWordIsNeverATypo", L"xhr", {kChrome.name}, kNone},
    // Inside, as before: every typed word somewhere.
    {"InsideAWord", L"efox", {L"Firefox"}, kInside, TMatchedAt{3, 4, 5, 6}},
    {"WordsOutOfOrderAreInside", L"inst vis", kVsInstaller, kInside},
    {"ASecondWordInsideAnotherIsWeak", L"dev man", {L"Developer Command Prompt"}, kInOrder},
    {"WordsInTheNameAndTheTarget",
     L"paint zeb",
     {L"Paint", L"zebra"},
     kInside,
     TMatchedAt{0, 1, 2, 3, 4}},
    {"PunctuationInside", L"d++", {L"Notepad++"}, kInside},
    // Accents either way, case in every script.
    {"TypedWithoutTheAccent", L"cafe", {L"Caf\u00E9 Studio"}, kBeginsWords, TMatchedAt{0, 1, 2, 3}},
    {"TypedWithTheAccent", L"caf\u00E9", {L"Cafe Studio"}, kBeginsWords},
    {"TypedCapitalsWithAccents", L"\u00C9T\u00C9", {L"\u00E9t\u00E9"}, kWhole},
    {"CyrillicInAnyCase",
     L"\u0411\u041B\u041E\u041A",
     {L"\u0411\u043B\u043E\u043A\u043D\u043E\u0442"},
     kBegins,
     TMatchedAt{0, 1, 2, 3}},
    {"GreekInitials", L"\u03C3\u03C0", {L"\u03A3\u03BF\u03C6 \u03A0\u03B1\u03BD"}, kSpelledFirst},
    // Nothing.
    {"NothingAlike", L"zzz", {kChrome}, kNone},
    {"OnlyBlanks", L"   ", {kChrome}, kNone},
    {"NoName", L"chrome", {L""}, kNone},
};

INSTANTIATE_TEST_SUITE_P(Kinds, Match, ::testing::ValuesIn(kMatchCases), CaseName());

TEST(PrepareTyped, SplitsAtBlanksAndKeepsEachWordsLetters) {
    const TTypedText typed = PrepareTyped(L"  hyper-v  man++ ++ ");
    EXPECT_EQ(typed.Text, L"hyper-v  man++ ++");
    EXPECT_EQ(typed.Words, (Words{L"hyper-v", L"man++", L"++"}));
    EXPECT_EQ(typed.Letters, (Words{L"hyperv", L"man"}));
    EXPECT_EQ(typed.AllLetters, L"hypervman");
}

TEST(WithoutAccents, TakesTheAccentOffPrecomposedLatinLettersOnly) {
    EXPECT_EQ(WithoutAccents(L"\u00C0\u00E7\u00F1\u00FF\u0151\u017E\u01DA\u1EA1\u1EF9"),
              L"Acnyozuay");
    EXPECT_EQ(WithoutAccents(L"\u00F8\u0142\u0111\u0127"), L"oldh") << "the stroked letters";
    EXPECT_EQ(WithoutAccents(L"\u00E6\u00DF\u00F7\u00D7\u0131"), L"\u00E6\u00DF\u00F7\u00D7\u0131")
        << "letters of their own and signs stay";
    EXPECT_EQ(WithoutAccents(L"\u03AC\u0439\u65E5 a-Z"), L"\u03AC\u0439\u65E5 a-Z")
        << "other scripts stay";
}

} // namespace
