// A combo box's list filled from a history text or emptied: the text typed
// into the field stays whatever the list held before, empty or not.
//
// A list filled later (SetItemsLater, as the history fills after the window
// shows): until the last line is in, the list counts every line, and
// whatever else reads or changes it completes the fill first.
#include "TestForms.h"

#include "classlib/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace testforms;

struct ItemsCase {
    const char* name;
    std::string before; // the list's text first, as lines
    std::function<void(TStrings&)> change;
    std::string after;
};

TEST(ComboBoxItems, FillingOrEmptyingTheListKeepsTheTypedText) {
    const ItemsCase cases[] = {
        {"an empty history into an empty list", "", [](TStrings& l) { l.SetTextStr(""); }, ""},
        {"a history into an empty list", "", [](TStrings& l) { l.SetTextStr("a\r\nb\r\n"); },
         "a\r\nb\r\n"},
        {"a history over another", "x\r\n", [](TStrings& l) { l.SetTextStr("a\r\n"); }, "a\r\n"},
        {"an empty history over a list", "x\r\ny\r\n", [](TStrings& l) { l.SetTextStr(""); }, ""},
        {"an empty list cleared", "", [](TStrings& l) { l.Clear(); }, ""},
        {"a list cleared", "x\r\n", [](TStrings& l) { l.Clear(); }, ""},
    };
    Application->Initialize();
    for (const ItemsCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<TAccessForm>(nullptr);
        TStrings& items = *form->Field->Items();
        items.SetTextStr(c.before);
        form->Field->SetText("typed");
        c.change(items);
        EXPECT_EQ(items.GetTextStr(), c.after);
        EXPECT_EQ(form->Field->GetText(), "typed");
    }
}

// The items that the list's window holds now, asked of the window itself.
std::vector<std::string> windowItems(HWND combo) {
    std::vector<std::string> items;
    const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string item(static_cast<size_t>(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
        item.resize(static_cast<size_t>(
            SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&item[0]))));
        items.push_back(item);
    }
    return items;
}

struct FillCase {
    const char* name;
    // Done while the first of the lines "a", "b", "c" is in the list.
    std::function<void(TComboBox&)> meanwhile;
    bool stillPending;
    std::vector<std::string> inTheWindow;
};

TEST(ComboBoxItems, AFillUnderWayCompletesForWhateverReadsOrChangesTheList) {
    using Items = std::vector<std::string>;
    const FillCase cases[] = {
        {"nothing asks", [](TComboBox& c) { EXPECT_EQ(c.Items()->Count(), 3); }, true, Items{"a"}},
        {"an item read", [](TComboBox& c) { EXPECT_EQ(c.Items()->Get(2), "c"); }, false,
         Items{"a", "b", "c"}},
        {"an item searched", [](TComboBox& c) { EXPECT_EQ(c.Items()->IndexOf("C"), 2); }, false,
         Items{"a", "b", "c"}},
        {"the list as text",
         [](TComboBox& c) { EXPECT_EQ(c.Items()->GetTextStr(), "a\r\nb\r\nc\r\n"); }, false,
         Items{"a", "b", "c"}},
        {"an item put on top", [](TComboBox& c) { c.Items()->Insert(0, "n"); }, false,
         Items{"n", "a", "b", "c"}},
        {"the last item removed", [](TComboBox& c) { c.Items()->Delete(2); }, false,
         Items{"a", "b"}},
        {"the list emptied", [](TComboBox& c) { c.Items()->Clear(); }, false, Items{}},
        {"another history", [](TComboBox& c) { c.Items()->SetTextStr("x\r\n"); }, false,
         Items{"x"}},
        {"the list dropped down",
         [](TComboBox& c) {
             c.SetDroppedDown(true);
             c.SetDroppedDown(false);
         },
         false, Items{"a", "b", "c"}},
        {"a key that moves through the closed list",
         [](TComboBox& c) {
             COMBOBOXINFO info{};
             info.cbSize = sizeof info;
             ASSERT_TRUE(GetComboBoxInfo(c.Handle(), &info));
             SendMessageA(info.hwndItem, WM_KEYDOWN, VK_NEXT, 1);
         },
         false, Items{"a", "b", "c"}},
        {"the rest filled a line at a time",
         [](TComboBox& c) {
             EXPECT_TRUE(c.FillSomeItems(1));
             EXPECT_FALSE(c.FillSomeItems(1));
             EXPECT_FALSE(c.FillSomeItems(1));
         },
         false, Items{"a", "b", "c"}},
    };
    Application->Initialize();
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<TAccessForm>(nullptr);
        TComboBox& field = *form->Field;
        field.Items()->SetTextStr("old\r\n");
        field.SetItemsLater("a\r\nb\r\nc\r\n");
        ASSERT_TRUE(field.FillSomeItems(1));
        ASSERT_EQ(windowItems(field.Handle()), Items{"a"});
        c.meanwhile(field);
        EXPECT_EQ(field.FillPending(), c.stillPending);
        EXPECT_EQ(windowItems(field.Handle()), c.inTheWindow);
    }
}

} // namespace
