// The folding that the suggestions compare typed texts with: letters of any
// script in lower case, everything else as it was, the length unchanged.
#include "winsys/WideText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FoldCase {
    const char* name;
    std::wstring text;
    std::wstring folded;
};

class FoldedTextCase : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldedTextCase, LowersEveryLetterAndKeepsTheLength) {
    const FoldCase& c = GetParam();
    const std::wstring folded = FoldedText(c.text);
    EXPECT_EQ(folded, c.folded);
    EXPECT_EQ(folded.size(), c.text.size());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, FoldedTextCase,
    ::testing::Values(
        FoldCase{"Ascii", L"C:\\Tools\\NotePad.EXE -X", L"c:\\tools\\notepad.exe -x"},
        FoldCase{"Latin", L"\u00C4RGER \u00C9T\u00C9 \u00D8", L"\u00E4rger \u00E9t\u00E9 \u00F8"},
        FoldCase{"Greek", L"\u03A3\u039F\u03A6\u0399\u0391", L"\u03C3\u03BF\u03C6\u03B9\u03B1"},
        FoldCase{"Cyrillic", L"\u041F\u0420\u0418\u0412\u0415\u0422",
                 L"\u043F\u0440\u0438\u0432\u0435\u0442"},
        FoldCase{"NoLetters", L"123 _-./\\ \u65E5\u672C", L"123 _-./\\ \u65E5\u672C"},
        FoldCase{"Empty", L"", L""}),
    [](const ::testing::TestParamInfo<FoldCase>& c) { return std::string(c.param.name); });

} // namespace
