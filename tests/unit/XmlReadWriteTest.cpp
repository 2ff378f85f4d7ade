// How document text becomes elements and texts, and how they are written back.
#include "TempFolder.h"

#include "xml/Cxmldoc.h"
#include "xmlkit/Xml.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The declaration written for a document that has none, and for one whose declaration lacks just
// the encoding.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";

struct ReadCase {
    const char* name;
    std::string document;
    std::string tag; // a child of the root
    std::string text;
};

class ReadText : public testing::TestWithParam<ReadCase> {};

// Reads the content straight from the parsed tree, so no writing rule can hide a reading mistake.
TEST_P(ReadText, GivesTheElementText) {
    const ReadCase& c = GetParam();
    std::unique_ptr<TXml> root(TXml::NewDocument());
    ASSERT_TRUE(root->LoadXml(c.document));
    const TXml* child = root->FindChild(c.tag);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetContent(), c.text);
}

// Four references are translated, with &amp; last: "&amp;lt;" becomes "&lt;" and goes no further,
// where an earlier turn would make it "<". Others, such as &apos; and &#65;, stay as written, and
// CDATA isn't translated at all. Blanks are dropped at the start of the text only. In "x<b/> y"
// the piece after the child keeps its blank, so the joined text is "x y" and the line feed.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadText,
    testing::Values(
        ReadCase{"LeadingBlanksDroppedTrailingKept", "<r><a> \t\r\n x y \r\n</a></r>", "a",
                 "x y \r\n"},
        ReadCase{"BlanksOnlyIsNoText", "<r><a> \r\n\t </a></r>", "a", ""},
        ReadCase{"AmpersandReferenceLast", "<r><a>&amp;lt; &lt;&gt;&quot;&amp;</a></r>", "a",
                 "&lt; <>\"&"},
        ReadCase{"OtherReferencesStayAsWritten", "<r><a>&apos;&#65;&x; & b</a></r>", "a",
                 "&apos;&#65;&x; & b"},
        ReadCase{"InvalidUtf8BytesUnchanged",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><a>\x80\xC3\x28\xFF\xE9</a></r>",
                 "a", "\x80\xC3\x28\xFF\xE9"},
        ReadCase{"CrLfInsideKept", "<r><a>one\r\ntwo\r\n</a></r>", "a", "one\r\ntwo\r\n"},
        ReadCase{"TagCaseKept", "<R><A>upper</A><a>lower</a></R>", "a", "lower"},
        ReadCase{"PrologSkipped",
                 "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- note -->\n"
                 "<!DOCTYPE r [<!ELEMENT r ANY>]>\n<?pi x?>\n<r><a>t</a></r>",
                 "a", "t"},
        ReadCase{"CDataTakenAsIs", "<r><a><![CDATA[<b>&amp;]]></a></r>", "a", "<b>&amp;"},
        ReadCase{"SelfClosingHasNoText", "<r><a/></r>", "a", ""},
        ReadCase{"AttributesAndSpacesInTags", "<r><a k='v\"' j = \"&quot;\" >t</a ></r>", "a", "t"},
        ReadCase{"TextAroundAChildJoined", "<r><a>x<b/> y\n</a></r>", "a", "x y\n"}),
    CaseName());

// A document and the exact bytes it turns into when it is parsed and written without a change.
struct RewriteCase {
    const char* name;
    std::string document;
    std::string written;
};

class Rewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(Rewrite, WritesTheDocumentBack) {
    std::unique_ptr<TXml> root(TXml::NewDocument());
    ASSERT_TRUE(root->LoadXml(GetParam().document));
    EXPECT_EQ(root->GetXml(), GetParam().written);
}

// An existing declaration keeps its attributes, their order and the case of their values; a
// missing encoding is appended, so it may come after standalone. Single quotes around values
// become double ones, which is why a double quote inside a value is escaped while & and < are not.
// Comments and the blanks between elements are lost, and a self-closing tag is written as a pair.
INSTANTIATE_TEST_SUITE_P(
    Rules, Rewrite,
    testing::Values(
        RewriteCase{"NoDeclarationGetsOne", "<r/>", kDecl + "<r></r>\n"},
        RewriteCase{"DeclarationGainsEncoding", "<?xml version=\"1.0\"?><r></r>",
                    kDecl + "<r></r>\n"},
        RewriteCase{"DeclarationKeepsItsAttributes",
                    "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><r></r>",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<r></r>\n"},
        RewriteCase{"EncodingAddedAfterTheOthers", "<?xml version=\"1.0\" standalone=\"no\" ?><r/>",
                    "<?xml version=\"1.0\" standalone=\"no\" encoding=\"utf-8\" ?>\n<r></r>\n"},
        RewriteCase{"IndentationAndCommentsDropped",
                    "<r>\n  <!-- c -->\n  <a>t</a>\n  <b/>\n</r>\n",
                    kDecl + "<r><a>t</a>\n<b></b>\n</r>\n"},
        RewriteCase{"OnlyQuotesEscapedInAttributes", "<r k='say \"hi\" & <go>'/>",
                    kDecl + "<r k=\"say &quot;hi&quot; & <go>\"></r>\n"}),
    CaseName());

// A text set on an element, saved to a file and loaded again.
struct RoundTripCase {
    const char* name;
    std::string text;
    // Differs from readBack where reading drops something: leading blanks do reach the file and
    // are lost on loading.
    std::string inFile; // between <a> and </a>
    std::string readBack;
};

class SaveAndLoad : public testing::TestWithParam<RoundTripCase> {};

// The bytes on disk are checked between saving and loading, so an error in the writer can't be
// cancelled out by a matching one in the reader.
TEST_P(SaveAndLoad, KeepsTheBytes) {
    const RoundTripCase& c = GetParam();
    TempFolder folder;
    const std::string file = folder.Path("doc.xml");
    {
        // The inner block ends the first document before the file is read, so what is loaded later
        // can come from disk alone. The node is declared after its document and so is destroyed
        // before it.
        CXmlDoc doc(file, "r");
        std::unique_ptr<CXmlNode> a(doc.GetChild("a"));
        a->SetText(c.text);
        EXPECT_TRUE(doc.Save());
    }
    EXPECT_EQ(ReadFileBytes(file), kDecl + "<r><a>" + c.inFile + "</a>\n</r>\n");
    CXmlDoc loaded(file);
    EXPECT_EQ(loaded.FileName, file);
    std::unique_ptr<CXmlNode> a(loaded.GetChild("a"));
    EXPECT_EQ(a->GetText(), c.readBack);
}

// Long enough that a writer which wraps lines would break it; the same string serves as text, file
// content and result.
const std::string kLongLine =
    "a line longer than any screen line, with blanks in it, that no writer may wrap "
    "or reflow: every byte stays where it was put, however long the line may be, and "
    "comes back the same. a line longer than any screen line, with blanks in it.";

// Text that looks like a reference must survive: "&lt;" is written as "&amp;lt;" and read back as
// "&lt;". An apostrophe isn't escaped, and bytes that aren't valid UTF-8 pass through both ways
// although the declaration says utf-8.
INSTANTIATE_TEST_SUITE_P(
    Texts, SaveAndLoad,
    testing::Values(
        RoundTripCase{"Empty", "", "", ""},
        RoundTripCase{"FourReferencesApostropheAsIs", "a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e'f",
                      "a&b<c>d\"e'f"},
        RoundTripCase{"ReferenceLookalike", "&lt;", "&amp;lt;", "&lt;"},
        RoundTripCase{"CrLfPairs", "x\r\ny\r\n", "x\r\ny\r\n", "x\r\ny\r\n"},
        RoundTripCase{"HighBytes", "\x80\xE9\xFF\xC3", "\x80\xE9\xFF\xC3", "\x80\xE9\xFF\xC3"},
        RoundTripCase{"LeadingBlanksLost", "  \r\n\t lead", "  \r\n\t lead", "lead"},
        RoundTripCase{"TrailingBlanksKept", "trail \r\n\t", "trail \r\n\t", "trail \r\n\t"},
        RoundTripCase{"LongLineNotWrapped", kLongLine, kLongLine, kLongLine}),
    CaseName());

// No Save is called, so the file must come from the constructor. The listing shows that no helper
// file is left beside it.
TEST(CXmlDoc, CreateWritesDeclarationAndEmptyRoot) {
    TempFolder folder;
    const std::string file = folder.Path("tvr.xml");
    CXmlDoc doc(file, "tvr");
    EXPECT_EQ(doc.FileName, file);
    EXPECT_EQ(ReadFileBytes(file), kDecl + "<tvr></tvr>\n");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>({"tvr.xml"}));
}

// A second save rewrites the whole file, replacing what was there.
TEST(CXmlDoc, SaveReplacesTheWholeFile) {
    TempFolder folder;
    const std::string file = folder.Path("tvr.xml");
    // Much longer than what is saved later, so a save that wrote over the start without cutting
    // the file would leave a tail of x's behind.
    WriteFileBytes(file, "<r><a>" + std::string(5000, 'x') + "</a></r>");
    CXmlDoc doc(file);
    std::unique_ptr<CXmlNode> a(doc.GetChild("a"));
    // Here <a> already exists in the loaded file, so its text is replaced and no second element
    // appears.
    a->SetText("short");
    doc.Save();
    EXPECT_EQ(ReadFileBytes(file), kDecl + "<r><a>short</a>\n</r>\n");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>({"tvr.xml"}));
}

} // namespace
