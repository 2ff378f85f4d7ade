// Every window read from this process as a screen reader reads it
// (AccessibleObjectFromWindow): the fields named by their labels, the controls
// that the form draws itself as elements of the form, a picker opened by its
// default action without the call waiting for it, Ctrl+O in each field, the
// state of a disabled field, and the other windows' texts and pictures.
#include "AccessibleReading.h"
#include "CaseName.h"
#include "Input.h"
#include "MessageBoxes.h"
#include "Poll.h"
#include "SecondWindows.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include "winsys/ComHandles.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

using winsys::TComPtr;

// The edit window directly inside the combo box, or null when it has none.
HWND editOf(HWND combo) {
    return FindWindowExA(combo, nullptr, "Edit", nullptr);
}

bool waitUntilGone(HWND dialog) {
    return waitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

// One field and its picker. The flag folderPicker decides two expectations: which caption the
// dialog has, and whether cancelling empties the field.
struct FieldCase {
    const char* name;
    Control field;
    const char* label;
    const char* picker; // the name of its picker button
    bool folderPicker;
};

// The first string becomes part of the test's name, where GoogleTest accepts letters and digits
// but no space; hence "WorkingDir" here and "Working dir" as the label.
const FieldCase kFields[] = {
    {"Program", Control::Program, "File name", "Choose a program or document", false},
    {"Parameters", Control::Parameters, "Parameters", "Choose a file for the parameters", false},
    {"WorkingDir", Control::WorkingDir, "Working dir", "Choose a working directory", true},
};

class ScreenReaderField : public ::testing::TestWithParam<FieldCase> {
  protected:
    // As a member of the fixture, it is set up before the test body runs and released after the
    // body's COM pointers are gone.
    winsys::TComScope com_;
};

TEST_P(ScreenReaderField, TheFieldAndItsEditAreNamedByTheLabel) {
    const FieldCase& c = GetParam();
    TovarunSession session;
    HWND combo = session.control(c.field);
    TComPtr<IAccessible> field = objectOf(combo);
    ASSERT_TRUE(field);
    const Element read_field = read(*field.Get(), CHILDID_SELF);
    EXPECT_EQ(read_field.name, c.label);
    EXPECT_EQ(read_field.role, ROLE_SYSTEM_COMBOBOX);

    // The text is typed into this inner window, which has an accessible object of its own, so the
    // label has to reach it as well as the combo box.
    HWND editWindow = editOf(combo);
    ASSERT_NE(editWindow, nullptr);
    TComPtr<IAccessible> edit = objectOf(editWindow);
    ASSERT_TRUE(edit);
    const Element read_edit = read(*edit.Get(), CHILDID_SELF);
    EXPECT_EQ(read_edit.name, c.label);
    EXPECT_EQ(read_edit.role, ROLE_SYSTEM_TEXT);
}

// The picker opens after the call has returned: the call cannot be waiting
// for the modal window.
TEST_P(ScreenReaderField, ThePickerButtonsDefaultActionOpensThePickerAndReturnsAtOnce) {
    const FieldCase& c = GetParam();
    TovarunSession session;
    TComPtr<IAccessible> form = objectOf(session.form());
    ASSERT_TRUE(form);
    // The picker button is found as a numbered child of the form's object, not as a window.
    const LONG picker = idOf(*form.Get(), c.picker);
    ASSERT_NE(picker, 0) << describe(childrenOf(*form.Get()));
    EXPECT_EQ(read(*form.Get(), picker).action, "Press");

    // A call that waited for the dialog would hang the test at this line, as the dialog is
    // cancelled only further down.
    EXPECT_EQ(form->accDoDefaultAction(childId(picker)), S_OK);
    HWND dialog = waitForMessageBox(session.process().id(), kStartTimeoutMs);
    ASSERT_NE(dialog, nullptr) << "no picker";
    // Both sides are truth values: the caption must be "Select a file" for the file pickers and
    // must be something else for the folder picker. For WorkingDir the right side is false, so an
    // equal caption fails.
    EXPECT_EQ(windowText(dialog) == "Select a file", !c.folderPicker);
    ASSERT_TRUE(pressMessageBoxButton(dialog, IDCANCEL));
    EXPECT_TRUE(waitUntilGone(dialog));
}

TEST_P(ScreenReaderField, CtrlOInTheFieldOpensItsPicker) {
    const FieldCase& c = GetParam();
    TovarunSession session;
    session.mouseClick(c.field);
    // The keys below go to whatever has the focus, so it must have arrived in the field first.
    ASSERT_TRUE(waitUntil([&] { return session.focusedControl() == session.control(c.field); }));
    // A known text makes both outcomes visible: it is lost if the field is emptied, and changed if
    // the O is typed into it.
    session.setText(c.field, "kept");
    {
        // Ctrl is held for this block only, so it does not affect the handling of the dialog
        // afterwards.
        HeldKeys control({VK_CONTROL});
        pressKey('O');
    }
    HWND dialog = waitForMessageBox(session.process().id(), kStartTimeoutMs);
    ASSERT_NE(dialog, nullptr) << "no picker";
    EXPECT_EQ(windowText(dialog) == "Select a file", !c.folderPicker);
    ASSERT_TRUE(pressMessageBoxButton(dialog, IDCANCEL));
    ASSERT_TRUE(waitUntilGone(dialog));
    // A cancelled file picker keeps the field, and the key typed nothing into
    // it; the folder picker empties it when cancelled.
    EXPECT_TRUE(waitUntil([&] { return session.text(c.field) == (c.folderPicker ? "" : "kept"); }))
        << "field holds \"" << session.text(c.field) << "\"";
}

// Three tests over three fields make nine cases, with names such as
// Fields/ScreenReaderField.CtrlOInTheFieldOpensItsPicker/Program.
INSTANTIATE_TEST_SUITE_P(Fields, ScreenReaderField, ::testing::ValuesIn(kFields), CaseName());

TEST(ScreenReader, TheFormListsWhatItDrawsItselfAsNamedElements) {
    winsys::TComScope com;
    TovarunSession session;
    TComPtr<IAccessible> form = objectOf(session.form());
    ASSERT_TRUE(form);
    EXPECT_EQ(read(*form.Get(), CHILDID_SELF).name, "Tovarun");
    // The list below has to be contained in these children; their order and any further children
    // are not checked.
    const std::vector<Element> children = childrenOf(*form.Get());
    const struct {
        const char* name;
        LONG role;
    } expected[] = {
        {"Tovarun", ROLE_SYSTEM_TITLEBAR},
        {"File name", ROLE_SYSTEM_STATICTEXT},
        {"Parameters", ROLE_SYSTEM_STATICTEXT},
        {"Working dir", ROLE_SYSTEM_STATICTEXT},
        {"Choose a program or document", ROLE_SYSTEM_PUSHBUTTON},
        {"Choose a file for the parameters", ROLE_SYSTEM_PUSHBUTTON},
        {"Choose a working directory", ROLE_SYSTEM_PUSHBUTTON},
        {"Swap target of File name", ROLE_SYSTEM_GRAPHIC},
        {"Swap target of Parameters", ROLE_SYSTEM_GRAPHIC},
        {"Swap target of Working dir", ROLE_SYSTEM_GRAPHIC},
        // Windowed controls, as their own objects name them.
        {"OK", ROLE_SYSTEM_PUSHBUTTON},
        {"Run as Console Program", ROLE_SYSTEM_CHECKBUTTON},
        {"File name", ROLE_SYSTEM_COMBOBOX},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(hasChild(children, e.name, e.role))
            << "no \"" << e.name << "\" of role " << e.role << " among " << describe(children);

    // A swap target tells what it does; it has no action of its own (it is dragged).
    const LONG target = idOf(*form.Get(), "Swap target of Parameters");
    ASSERT_NE(target, 0);
    EXPECT_EQ(read(*form.Get(), target).description,
              "Drag a target over a combo box to swap values");
    // An empty action stands for both an empty text and none at all, as read leaves the field
    // empty in either case.
    EXPECT_EQ(read(*form.Get(), target).action, "");

    // The picker button's place on the screen, and the element found there.
    const LONG picker = idOf(*form.Get(), "Choose a file for the parameters");
    ASSERT_NE(picker, 0);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(form->accLocation(&left, &top, &width, &height, childId(picker)), S_OK);
    // The place is given in the form's client pixels, but accLocation answers in screen pixels.
    // With the client area starting at 100, 120, the corner is expected at 476, 170, and the hit
    // test then asks at 488, 181.
    const POINT corner = clientToScreen(session.form(), {376, 50});
    EXPECT_EQ(left, corner.x);
    EXPECT_EQ(top, corner.y);
    EXPECT_EQ(width, 25);
    EXPECT_EQ(height, 22);
    VARIANT hit{};
    ASSERT_EQ(form->accHitTest(left + width / 2, top + height / 2, &hit), S_OK);
    // VT_I4 means that the answer is a child id of the form; an element with an object of its own
    // could come back as an object instead.
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, picker);
}

TEST(ScreenReader, ADisabledFieldSaysSo) {
    winsys::TComScope com;
    TovarunSession session;
    session.clickNow(Control::Console); // console mode: no working directory
    ASSERT_FALSE(session.isEnabled(Control::WorkingDir));
    HWND combo = session.control(Control::WorkingDir);
    // The combo box and its inner edit are asked separately, since a screen reader may read either
    // of them.
    for (HWND window : {combo, editOf(combo)}) {
        TComPtr<IAccessible> object = objectOf(window);
        ASSERT_TRUE(object);
        EXPECT_TRUE(read(*object.Get(), CHILDID_SELF).state & STATE_SYSTEM_UNAVAILABLE)
            << windowClass(window);
    }
    // The counter-check: a field that console mode leaves enabled must not carry the flag.
    TComPtr<IAccessible> program = objectOf(session.control(Control::Program));
    ASSERT_TRUE(program);
    EXPECT_FALSE(read(*program.Get(), CHILDID_SELF).state & STATE_SYSTEM_UNAVAILABLE);

    // The second click leaves console mode again, and the flag has to go with it.
    session.clickNow(Control::Console);
    TComPtr<IAccessible> again = objectOf(combo);
    ASSERT_TRUE(again);
    EXPECT_FALSE(read(*again.Get(), CHILDID_SELF).state & STATE_SYSTEM_UNAVAILABLE);
}

// A window, the way to open it and what it must contain. The elements are pairs of name and role,
// because the same name may be expected with two roles.
struct WindowCase {
    const char* name;
    HWND (*open)(TovarunSession& session);
    const char* caption;
    std::vector<std::pair<std::string, LONG>> elements;
};

// Fixes the way through the menu, so that the function fits the pointer in WindowCase, which takes
// only the session.
HWND openAbout(TovarunSession& session) {
    return openAboutWindow(session, MenuWay::Keyboard);
}

HWND openShortcutKey(TovarunSession& session) {
    return openShortcutKeyWindow(session, MenuWay::Keyboard);
}

class ScreenReaderWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ScreenReaderWindow, NamesEveryTextAndPicture) {
    const WindowCase& c = GetParam();
    winsys::TComScope com;
    TovarunSession session;
    HWND window = c.open(session);
    ASSERT_NE(window, nullptr);
    TComPtr<IAccessible> form = objectOf(window);
    ASSERT_TRUE(form);
    EXPECT_EQ(read(*form.Get(), CHILDID_SELF).name, c.caption);
    const std::vector<Element> children = childrenOf(*form.Get());
    // Accessible names come without the ampersand of the caption: the button "&Home Page" is
    // listed as "Home Page".
    for (const auto& [name, role] : c.elements)
        EXPECT_TRUE(hasChild(children, name, role))
            << "no \"" << name << "\" of role " << role << " among " << describe(children);
}

// "Shortcut key:" is expected twice, as the label's text and as the name of the hotkey field that
// the label describes.
INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenReaderWindow,
    ::testing::Values(
        WindowCase{"About",
                   openAbout,
                   "About Tovarun",
                   {{"Tovarun", ROLE_SYSTEM_GRAPHIC},
                    {"Tovarun", ROLE_SYSTEM_STATICTEXT},
                    {"Version: 2003.0.3  (Beta 3)", ROLE_SYSTEM_STATICTEXT},
                    {"Copyright (c) 2003 Meldane", ROLE_SYSTEM_STATICTEXT},
                    {"Made on Linux for Windows, built with MinGW-w64 and tested under Wine.",
                     ROLE_SYSTEM_STATICTEXT},
                    {"Home Page", ROLE_SYSTEM_PUSHBUTTON}}},
        WindowCase{
            "ShortcutKey",
            openShortcutKey,
            "Shortcut Key",
            {{"Tovarun", ROLE_SYSTEM_GRAPHIC},
             {"Shortcut key:", ROLE_SYSTEM_STATICTEXT},
             {"Shortcut key:", ROLE_SYSTEM_HOTKEYFIELD},
             {"Pressed anywhere, these keys open Tovarun. Backspace leaves it without a key.",
              ROLE_SYSTEM_STATICTEXT}}},
        WindowCase{"Waiting",
                   openWaitingWindow,
                   "Waiting",
                   {{"Tovarun", ROLE_SYSTEM_GRAPHIC},
                    {"Tovarun will wait until the started process has been closed.",
                     ROLE_SYSTEM_STATICTEXT},
                    {"Terminate Running Process", ROLE_SYSTEM_PUSHBUTTON}}}),
    CaseName());

} // namespace
} // namespace ui
