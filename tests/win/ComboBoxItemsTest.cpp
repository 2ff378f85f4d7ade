// A combo box's list filled from a history text or emptied: the text typed
// into the field stays whatever the list held before, empty or not.
#include "TestForms.h"

#include "classlib/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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

} // namespace
