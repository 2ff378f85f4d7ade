// The history text of a list: every item ends with CR LF; reading splits at
// CR, LF or CR LF.
#include "classlib/Strings.h"

#include "classlib/Exception.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<std::string>;

// Reads through Count and the index operator, so a wrong split can't be hidden by Text joining the
// items again.
Items ItemsOf(const TStrings& list) {
    Items items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list[i]);
    return items;
}

struct TextCase {
    const char* name;
    std::string text;
    Items items;
};

class SetTextStr : public testing::TestWithParam<TextCase> {};

TEST_P(SetTextStr, SplitsIntoItems) {
    TStringList list;
    // This item must be gone afterwards, because SetTextStr replaces the list. Without it the
    // Empty case would pass even if nothing were cleared.
    list.Add("left over from before");
    list.SetTextStr(GetParam().text);
    EXPECT_EQ(ItemsOf(list), GetParam().items);
}

// A line end closes the item before it and opens no new one at the end of the text, so "a\rb\r"
// gives two items. CR LF counts as one end but LF CR as two: in "a\n\rb" the LF closes "a", the CR
// closes an empty item, and "b" follows.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, SetTextStr,
    testing::Values(TextCase{"Empty", "", {}}, TextCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    TextCase{"LfOnly", "a\nb", {"a", "b"}},
                    TextCase{"CrOnly", "a\rb\r", {"a", "b"}},
                    TextCase{"NoFinalLineEnd", "a\r\nb", {"a", "b"}},
                    TextCase{"EmptyLineBetween", "a\r\n\r\nb", {"a", "", "b"}},
                    TextCase{"LfCrIsTwoLineEnds", "a\n\rb", {"a", "", "b"}},
                    TextCase{"MixedEnds", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                    TextCase{"BareCrLfIsOneEmptyItem", "\r\n", {""}},
                    TextCase{"TwoCrLfAreTwoEmptyItems", "\r\n\r\n", {"", ""}},
                    TextCase{"BlanksAndHighBytesKept", " x \xE9\xFF\t\r\n", {" x \xE9\xFF\t"}}),
    CaseName());

// An empty list gives no text at all, while a list of one empty item gives a single CR LF; the two
// must stay distinct for reading back.
TEST(GetTextStr, EveryItemEndsWithCrLf) {
    TStringList list;
    EXPECT_EQ(list.GetTextStr(), "");
    list.Add("");
    EXPECT_EQ(list.GetTextStr(), "\r\n");
    list.Add("b b");
    list.Insert(0, "a");
    EXPECT_EQ(list.Text(), "a\r\n\r\nb b\r\n");
}

// An item holding CR or LF would come back as several, so none is used here. Blanks, markup
// characters and high bytes must return untouched.
TEST(GetTextStr, RoundTripsItemsWithoutLineBreaks) {
    TStringList list;
    for (const char* item : {"notepad.exe", "", "  lead", "trail  ", "&<>\"'", "\xC4\x80"})
        list.Add(item);
    TStringList copy;
    copy.SetText(list.Text());
    EXPECT_EQ(ItemsOf(copy), ItemsOf(list));
}

// Case is ignored but length is not: the prefix "calc" and the name with a trailing blank both
// give -1.
TEST(TStringList, IndexOfIgnoresCaseOfWholeItems) {
    TStringList list;
    list.SetTextStr("notepad.exe\r\ncalc.exe\r\n");
    EXPECT_EQ(list.IndexOf("NOTEPAD.EXE"), 0);
    EXPECT_EQ(list.IndexOf("Calc.Exe"), 1);
    EXPECT_EQ(list.IndexOf("calc"), -1);
    EXPECT_EQ(list.IndexOf("calc.exe "), -1);
}

// Get and Delete take 0 to Count - 1, while Insert also takes Count, which appends. With one item,
// Insert(2) raises but Insert(1) works. The last check also shows that the refused calls changed
// nothing.
TEST(TStringList, BadIndexRaises) {
    TStringList list;
    list.Add("a");
    EXPECT_THROW(list.Get(1), Exception);
    EXPECT_THROW(list.Delete(-1), Exception);
    EXPECT_THROW(list.Insert(2, "x"), Exception);
    list.Insert(1, "b");
    list.Delete(0);
    EXPECT_EQ(ItemsOf(list), Items({"b"}));
}

// The update bracket reaches a derived list once per outermost pair, even when
// the text being read raises part way.
class CountingList : public TStringList {
  public:
    int starts = 0;
    int ends = 0;

  protected:
    // Called with true when updating starts and with false when it ends.
    void SetUpdateState(bool updating) override { ++(updating ? starts : ends); }
};

// Inside an open BeginUpdate the bracket of SetTextStr is nested and stays silent, so the end is
// reported at the outer EndUpdate. Called on its own, SetTextStr makes a pair itself, which takes
// both counts from 1 to 2.
TEST(TStrings, SetTextStrBracketsItsUpdates) {
    CountingList list;
    list.BeginUpdate();
    list.SetTextStr("a\r\nb");
    EXPECT_EQ(list.starts, 1);
    EXPECT_EQ(list.ends, 0);
    list.EndUpdate();
    EXPECT_EQ(list.ends, 1);
    list.SetTextStr("c");
    EXPECT_EQ(list.starts, 2);
    EXPECT_EQ(list.ends, 2);
}

} // namespace
