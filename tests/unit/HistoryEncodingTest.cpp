// The history file's text as UTF-8: which bytes are UTF-8 already, and how a
// file of an older version, in the legacy code page, is converted entry by
// entry.
#include "app/HistoryEncoding.h"

#include "CaseName.h"
#include "Cp1252.h"
#include "TempFolder.h"

#include "classlib/Exception.h"
#include "xml/Cxmldoc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Utf8Case {
    const char* name;
    AnsiString bytes;
    bool valid;
};

class Utf8Check : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Check, TellsWellFormedUtf8FromAnythingElse) {
    EXPECT_EQ(IsUtf8(GetParam().bytes), GetParam().valid);
}

// Several rows stand on either side of a limit: ED 9F BF is U+D7FF and valid, while ED A0 80 would
// be U+D800, the first surrogate; F4 8F BF BF is U+10FFFF, while F4 90 80 80 would be one above
// it. Overlong forms are refused although their bits give a character: C0 AF spells "/" (0x2F) in
// two bytes where one is enough.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Check,
    testing::Values(
        Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "C:\\Tools\\a b.exe", true},
        Utf8Case{"GreekCjkEmoji", "\xCE\xB1\xCE\xB2 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80",
                 true},
        Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", true},
        Utf8Case{"LastBeforeSurrogates", "\xED\x9F\xBF", true},
        Utf8Case{"Cp1252Word", "caf\xE9", false}, Utf8Case{"LoneContinuation", "a\x80z", false},
        Utf8Case{"LeadAtTheEnd", "abc\xC3", false}, Utf8Case{"CutThreeByteForm", "\xE6\x96", false},
        Utf8Case{"LeadFollowedByAscii", "\xE6\x96z", false},
        Utf8Case{"OverlongSlash", "\xC0\xAF", false},
        Utf8Case{"OverlongThreeBytes", "\xE0\x80\x80", false},
        Utf8Case{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", false},
        Utf8Case{"Surrogate", "\xED\xA0\x80", false},
        Utf8Case{"AboveHighestCodePoint", "\xF4\x90\x80\x80", false},
        Utf8Case{"NeverALead", "\xF5\x80\x80\x80", false}, Utf8Case{"ByteFF", "\xFF", false}),
    CaseName());

struct Utf16Case {
    const char* name;
    std::u16string text;
    AnsiString utf8;
};

class Utf16ToUtf8Conversion : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8Conversion, WritesEachCharacterInItsShortestForm) {
    EXPECT_EQ(Utf16ToUtf8(GetParam().text), GetParam().utf8);
}

// A high and a low surrogate together make one character of four bytes. A surrogate without its
// partner becomes U+FFFD (EF BF BD), one for each, so two high ones give two marks and the text
// after a lone one is kept. The "a" stands in a literal of its own because it would otherwise be
// read as part of the hex escape before it.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16ToUtf8Conversion,
    testing::Values(Utf16Case{"Ascii", u"run.exe", "run.exe"},
                    Utf16Case{"TwoBytes", u"\u00E9\u03A9", "\xC3\xA9\xCE\xA9"},
                    Utf16Case{"ThreeBytes", u"\u4E2D\uFFFF", "\xE4\xB8\xAD\xEF\xBF\xBF"},
                    Utf16Case{"SurrogatePair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                    Utf16Case{"LoneHighAtTheEnd", std::u16string(1, char16_t(0xD83D)),
                              "\xEF\xBF\xBD"},
                    Utf16Case{"LoneLowFirst", std::u16string{char16_t(0xDE00), u'a'},
                              "\xEF\xBF\xBD"
                              "a"},
                    Utf16Case{"HighHigh", std::u16string{char16_t(0xD83D), char16_t(0xD83D)},
                              "\xEF\xBF\xBD\xEF\xBF\xBD"}),
    CaseName());

// Counts its calls, so a test can tell that a UTF-8 text is never decoded.
int decoderCalls = 0;
// Passed as the decoder in place of DecodeCp1252; the result is the same, only the count is added.
std::u16string CountingCp1252(const AnsiString& bytes) {
    ++decoderCalls;
    return DecodeCp1252(bytes);
}

class LegacyText : public testing::Test {
  protected:
    // The counter is a global that outlives each test, so without this a check for zero calls
    // would depend on which tests ran before.
    void SetUp() override { decoderCalls = 0; }
};

TEST_F(LegacyText, Utf8IsKeptByteForByteWithoutDecoding) {
    // Holds sequences of two, three and four bytes, so the check must accept each length before
    // the text can be passed through.
    const AnsiString utf8 = "C:\\\xCE\xB1\xE4\xB8\xAD\xF0\x9F\x98\x80\\a.exe\r\n";
    EXPECT_EQ(LegacyTextAsUtf8(utf8, CountingCp1252), utf8);
    EXPECT_EQ(decoderCalls, 0);
}

TEST_F(LegacyText, EveryHighByteOfTheCodePageBecomesItsCharacter) {
    // All 128 high bytes in one run, with no line break or bracket to divide them. The run starts
    // with 0x80, a continuation byte without a lead, so it cannot be taken for UTF-8 and is
    // converted as a whole.
    AnsiString legacy;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        legacy += static_cast<char>(byte);
    const AnsiString utf8 = LegacyTextAsUtf8(legacy, CountingCp1252);
    EXPECT_TRUE(IsUtf8(utf8));
    // The length of a converted byte varies: 0x80 is U+20AC and takes three bytes, 0xFF is U+00FF
    // and takes two. Hence three bytes are compared at the front and two at the end.
    EXPECT_EQ(utf8.substr(0, 3), "\xE2\x82\xAC");        // 0x80, the euro sign
    EXPECT_EQ(utf8.substr(utf8.size() - 2), "\xC3\xBF"); // 0xFF, y with diaeresis
    // Nothing is lost: the text goes back to the very same bytes.
    EXPECT_EQ(EncodeCp1252(DecodeCp1252(legacy)), legacy);
}

// A file that is not UTF-8 as a whole: each entry (each piece between line
// breaks and brackets) is decided on its own.
struct MixedCase {
    const char* name;
    AnsiString bytes;
    AnsiString utf8;
};

// Derives from LegacyText to have the decoder's counter reset, and takes its parameter through the
// separate interface because the fixture is already a testing::Test.
class MixedText : public LegacyText, public testing::WithParamInterface<MixedCase> {};

TEST_P(MixedText, KeepsUtf8EntriesAndConvertsTheOthers) {
    EXPECT_EQ(LegacyTextAsUtf8(GetParam().bytes, CountingCp1252), GetParam().utf8);
}

// One bad byte makes its whole entry legacy: in C3 A9 followed by "caf" and E9, the first two
// bytes are read as two letters, U+00C3 and U+00A9, and come out as C3 83 C2 A9. A byte order mark
// (EF BB BF) is set apart only at the very start of the text, so a legacy byte right behind it
// does not drag it along; further in, it is decided with its entry like any other bytes.
INSTANTIATE_TEST_SUITE_P(
    Entries, MixedText,
    testing::Values(
        MixedCase{"Utf8EntryThenLegacyEntry", "<filename>caf\xC3\xA9\r\ncaf\xE9\r\n</filename>",
                  "<filename>caf\xC3\xA9\r\ncaf\xC3\xA9\r\n</filename>"},
        // "\xC3\xA9" could be two legacy letters too: UTF-8 wins for a whole entry.
        MixedCase{"LegacyEntryThenUtf8Entry", "\xAB R&amp;D \xBB\r\n\xC3\xA9\r\n",
                  "\xC2\xAB R&amp;D \xC2\xBB\r\n\xC3\xA9\r\n"},
        MixedCase{"UtfAndLegacyInOneEntryIsLegacy", "\xC3\xA9 caf\xE9",
                  "\xC3\x83\xC2\xA9 caf\xC3\xA9"},
        MixedCase{"LineFeedsOnly", "\xE4\xB8\xAD\n\xC6\n", "\xE4\xB8\xAD\n\xC3\x86\n"},
        MixedCase{"CarriageReturnsOnly", "\xE4\xB8\xAD\r\xC6", "\xE4\xB8\xAD\r\xC3\x86"},
        MixedCase{"ListsOnOneLine", "<params>\xC6</params><workingdir>\xE4\xB8\xAD</workingdir>",
                  "<params>\xC3\x86</params><workingdir>\xE4\xB8\xAD</workingdir>"},
        MixedCase{"MarkStaysAMark", "\xEF\xBB\xBF<tvr>caf\xE9</tvr>",
                  "\xEF\xBB\xBF<tvr>caf\xC3\xA9</tvr>"},
        MixedCase{"MarkThenLegacyAtOnce", "\xEF\xBB\xBF\xE9<tvr/>", "\xEF\xBB\xBF\xC3\xA9<tvr/>"},
        MixedCase{"MarkOnlyAtTheStart", "<a>\xEF\xBB\xBF\xE9</a>",
                  "<a>\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9</a>"},
        MixedCase{"CutMarkIsLegacy", "\xEF\xBB<a/>", "\xC3\xAF\xC2\xBB<a/>"}),
    CaseName());

// Fixes the decoder, which leaves the function of one argument that CXmlDoc is given as its
// conversion.
AnsiString Cp1252AsUtf8(const AnsiString& bytes) {
    return LegacyTextAsUtf8(bytes, DecodeCp1252);
}

// The history's loading: a document read through the conversion.
TEST(LegacyHistoryFile, LoadsWithEveryEntryConvertedAndSavesAsUtf8) {
    // Declared first and so destroyed last, after the document and its nodes.
    TempFolder folder;
    const std::string file = folder.Path("tvr.xml");
    WriteFileBytes(file, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                         "<tvr><history><filename>C:\\Caf\xE9\\a.exe\r\nb\x80.exe\r\n</filename>\n"
                         "<params>\xAB R&amp;D \xBB\r\n</params>\n"
                         "<workingdir>C:\\\xC6\xD8\xC5\r\n</workingdir>\n"
                         "</history>\n</tvr>\n");
    {
        // The block ends the lives of the document and its nodes before the file is read back. The
        // test owns the nodes that GetChild returns; declared after the document, they are deleted
        // before it.
        CXmlDoc doc(file, Cp1252AsUtf8);
        std::unique_ptr<CXmlNode> history(doc.GetChild("history"));
        std::unique_ptr<CXmlNode> names(history->GetChild("filename"));
        std::unique_ptr<CXmlNode> params(history->GetChild("params"));
        std::unique_ptr<CXmlNode> dirs(history->GetChild("workingdir"));
        EXPECT_EQ(names->GetText(), "C:\\Caf\xC3\xA9\\a.exe\r\nb\xE2\x82\xAC.exe\r\n");
        // The conversion leaves "&amp;" alone and the XML reading turns it into "&"; the search in
        // the saved file below expects it escaped again.
        EXPECT_EQ(params->GetText(), "\xC2\xAB R&D \xC2\xBB\r\n");
        EXPECT_EQ(dirs->GetText(), "C:\\\xC3\x86\xC3\x98\xC3\x85\r\n");
        doc.Save();
    }
    const std::string saved = ReadFileBytes(file);
    EXPECT_TRUE(IsUtf8(saved));
    EXPECT_NE(saved.find("<params>\xC2\xAB R&amp;D \xC2\xBB\r\n</params>"), std::string::npos);
}

// A marked file of an older version loaded before the conversion existed; the
// mark must not turn into letters in front of the root element.
TEST(LegacyHistoryFile, MarkedLegacyFileLoadsWithEveryEntry) {
    TempFolder folder;
    const std::string file = folder.Path("tvr.xml");
    // The first entry is legacy and the second already UTF-8, so the file as a whole is not UTF-8
    // and the conversion has to run with the mark in front.
    WriteFileBytes(file, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                         "<tvr><history><filename>C:\\Caf\xE9\\a.exe\r\nC:\\\xE4\xB8\xAD.exe\r\n"
                         "</filename>\n</history>\n</tvr>\n");
    CXmlDoc doc(file, Cp1252AsUtf8);
    std::unique_ptr<CXmlNode> history(doc.GetChild("history"));
    std::unique_ptr<CXmlNode> names(history->GetChild("filename"));
    EXPECT_EQ(names->GetText(), "C:\\Caf\xC3\xA9\\a.exe\r\nC:\\\xE4\xB8\xAD.exe\r\n");
}

TEST(LegacyHistoryFile, FilesThatCannotLoadRaiseTheLoadError) {
    TempFolder folder;
    const std::string empty = folder.Path("empty.xml");
    WriteFileBytes(empty, "");
    const std::string noElement = folder.Path("text.xml");
    // The E9 makes this text go through the decoder, so the load fails for want of an element,
    // after a conversion that itself succeeds.
    WriteFileBytes(noElement, "caf\xE9 and no element");
    for (const std::string& file : {empty, noElement, folder.Path("missing.xml")}) {
        try {
            CXmlDoc doc(file, Cp1252AsUtf8);
            // Not fatal, so the remaining files are still tried.
            ADD_FAILURE() << file << " loaded";
        } catch (const Exception& e) {
            // An empty file, one without an element and a missing one all give the same message,
            // so a caller cannot tell them apart by it.
            EXPECT_STREQ(e.what(), "Unable to load XML data from file") << file;
        }
    }
}

} // namespace
