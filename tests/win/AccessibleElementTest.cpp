// What screen readers are told of a form's controls: each kind without a
// window as a simple element, a field named by its label, and a default
// action that runs only after the call that asked for it has returned.
#include "LoopDriver.h"
#include "TestForms.h"

#include "classlib/AccessibleElement.h"
#include "classlib/Application.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testforms;

TEST(AccessibleElement, EachControlWithoutAWindowIsAnElementOfItsKind) {
    Application->Initialize();
    auto form = std::make_unique<TAccessForm>(nullptr);
    const struct {
        const char* name;
        LONG role;
        LONG state;
        const char* description;
        const char* action;
    } expected[] = {
        // The outline (a shape) is decoration: no element.
        {"Access form", ROLE_SYSTEM_TITLEBAR, 0, "", ""}, // the layout's role
        {"Field", ROLE_SYSTEM_STATICTEXT, 0, "", ""},     // without the access-key mark
        {"Pick a value", ROLE_SYSTEM_PUSHBUTTON, 0, "Pick a value (Ctrl+O)", "Press"},
        {"Not now", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_UNAVAILABLE, "", "Press"},
        {"Drag target", ROLE_SYSTEM_GRAPHIC, 0, "Drag me", ""},
        {"A picture", ROLE_SYSTEM_GRAPHIC, STATE_SYSTEM_INVISIBLE, "", ""},
    };
    const std::vector<TControl*> elements = form->AccessibleElements();
    ASSERT_EQ(elements.size(), std::size(expected));
    for (size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const TAccessibleElement element = AccessibleElementOf(*elements[i]);
        EXPECT_EQ(element.Name, expected[i].name);
        EXPECT_EQ(element.Role, expected[i].role);
        EXPECT_EQ(element.State, expected[i].state);
        EXPECT_EQ(element.Description, expected[i].description);
        EXPECT_EQ(element.DefaultAction, expected[i].action);
    }
    // Where the picker stands, in the form's client area at its DPI.
    const RECT picker = AccessibleElementOf(*form->Picker).Bounds;
    EXPECT_EQ(picker.left, ScaleToDpi(204, form->Dpi()));
    EXPECT_EQ(picker.bottom, ScaleToDpi(20 + 22, form->Dpi()));
}

TEST(AccessibleElement, WindowedControlsAreNamedByTheirLabelOrCaption) {
    Application->Initialize();
    auto form = std::make_unique<TAccessForm>(nullptr);
    EXPECT_EQ(form->AccessibleName(), "Access form");
    EXPECT_EQ(form->Field->AccessibleName(), "Field");
    EXPECT_EQ(form->Field->AccessibleRole(), ROLE_SYSTEM_COMBOBOX);
    auto* push = dynamic_cast<TButton*>(form->FindComponent("Push"));
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->AccessibleName(), "Push");
    EXPECT_EQ(push->AccessibleRole(), ROLE_SYSTEM_PUSHBUTTON);
}

TEST(AccessibleElement, TheDefaultActionRunsAfterTheCallThatAskedForIt) {
    Application->Initialize();
    auto form = std::make_unique<TAccessForm>(nullptr);
    form->Show();
    form->PostDefaultAction(*form->Picker);
    EXPECT_EQ(form->PickerClicks, 0) << "pressed inside the call";
    EXPECT_TRUE(loopdriver::pumpUntil([&] { return form->PickerClicks == 1; }));

    // A control disabled before the action comes round is not pressed.
    form->PostDefaultAction(*form->Picker);
    form->Picker->SetEnabled(false);
    loopdriver::pumpUntil([] { return false; }, 300);
    EXPECT_EQ(form->PickerClicks, 1);
}

} // namespace
