// Finding, adding and changing elements through CXmlNode.
#include "xml/Cxmlnode.h"
#include "xmlkit/Xml.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";

// The caller owns the root, and the CXmlNode objects in these tests are built on its raw pointer,
// so it must outlive them. A failed load is reported with its text but doesn't stop here, because
// the ASSERT macros can't be used in a function that returns a value.
std::unique_ptr<TXml> Parse(const std::string& text) {
    std::unique_ptr<TXml> root(TXml::NewDocument());
    EXPECT_TRUE(root->LoadXml(text)) << text;
    return root;
}

struct GetChildCase {
    const char* name;
    std::string document;
    std::string tag;
    // Without the declaration, which the test puts in front. The writer adds a line feed after
    // each closed element, so these texts hold line feeds that the input lacks.
    std::string afterSetText; // the document once the found element's text is "X"
};

class GetChild : public testing::TestWithParam<GetChildCase> {};

// The "X" marks the element that was found: with two <a> elements it must land in the first.
TEST_P(GetChild, FindsFirstDirectChildOrAppendsOne) {
    const GetChildCase& c = GetParam();
    auto root = Parse(c.document);
    CXmlNode top(root.get());
    std::unique_ptr<CXmlNode> found(top.GetChild(c.tag));
    ASSERT_NE(found, nullptr);
    found->SetText("X");
    EXPECT_EQ(root->GetXml(), kDecl + c.afterSetText);

    // A second lookup finds the same element and appends nothing.
    std::unique_ptr<CXmlNode> again(top.GetChild(c.tag));
    // Each lookup returns its own wrapper object, so the elements behind them are compared.
    EXPECT_EQ(again->Node, found->Node);
    EXPECT_EQ(root->GetXml(), kDecl + c.afterSetText);
}

// A match needs a direct child whose whole tag is equal, case included. Otherwise a new element
// goes after the existing children, as for "a" beside <ab>.
INSTANTIATE_TEST_SUITE_P(
    Lookups, GetChild,
    testing::Values(
        GetChildCase{"Existing", "<r><a>1</a><b>2</b></r>", "b", "<r><a>1</a>\n<b>X</b>\n</r>\n"},
        GetChildCase{"MissingIsAppendedLast", "<r><a>1</a></r>", "b",
                     "<r><a>1</a>\n<b>X</b>\n</r>\n"},
        GetChildCase{"FirstOfTwo", "<r><a>1</a><a>2</a></r>", "a", "<r><a>X</a>\n<a>2</a>\n</r>\n"},
        GetChildCase{"CaseSensitive", "<r><history>h</history></r>", "History",
                     "<r><history>h</history>\n<History>X</History>\n</r>\n"},
        GetChildCase{"DirectChildrenOnly", "<r><a><b>1</b></a></r>", "b",
                     "<r><a><b>1</b>\n</a>\n<b>X</b>\n</r>\n"},
        GetChildCase{"WholeTagOnly", "<r><ab>1</ab></r>", "a", "<r><ab>1</ab>\n<a>X</a>\n</r>\n"}),
    CaseName());

// An empty tag must not append a nameless element, so the document is compared before and after.
TEST(CXmlNode, EmptyTagGivesNullAndChangesNothing) {
    auto root = Parse("<r><a>1</a></r>");
    const std::string before = root->GetXml();
    CXmlNode top(root.get());
    EXPECT_EQ(top.GetChild(""), nullptr);
    EXPECT_EQ(top.AddChild(""), nullptr);
    EXPECT_FALSE(top.HasChild(""));
    EXPECT_EQ(root->GetXml(), before);
}

// Unlike GetChild, AddChild doesn't look for an existing element. The new one comes last, so
// GetChild still finds the older <a> with its "1".
TEST(CXmlNode, AddChildAlwaysAppendsAnEmptyElement) {
    auto root = Parse("<r><a>1</a></r>");
    CXmlNode top(root.get());
    std::unique_ptr<CXmlNode> added(top.AddChild("a"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetText(), "");
    std::unique_ptr<CXmlNode> first(top.GetChild("a"));
    EXPECT_EQ(first->GetText(), "1");
    EXPECT_TRUE(top.HasChild("a"));
    EXPECT_FALSE(top.HasChild("A"));
    EXPECT_EQ(root->GetXml(), kDecl + "<r><a>1</a>\n<a></a>\n</r>\n");
}

// The text is written ahead of the children, and setting an empty text removes it while <a> stays.
TEST(CXmlNode, SetTextReplacesTextAndKeepsChildren) {
    auto root = Parse("<r>old<a>1</a></r>");
    CXmlNode top(root.get());
    EXPECT_EQ(top.GetText(), "old");
    top.SetText("new");
    EXPECT_EQ(root->GetXml(), kDecl + "<r>new<a>1</a>\n</r>\n");
    top.SetText("");
    EXPECT_EQ(top.GetText(), "");
    EXPECT_EQ(root->GetXml(), kDecl + "<r><a>1</a>\n</r>\n");
}

// The caller deletes the wrapper, not the element: the second GetChild finds the <a> made by the
// first, so the document ends with one <a> and not two.
TEST(CXmlNode, DeletingANodeLeavesTheDocument) {
    auto root = Parse("<r></r>");
    CXmlNode top(root.get());
    delete top.GetChild("a");
    std::unique_ptr<CXmlNode> a(top.GetChild("a"));
    a->SetText("kept");
    EXPECT_EQ(root->GetXml(), kDecl + "<r><a>kept</a>\n</r>\n");
}

} // namespace
