// Every window read from this process as a screen reader reads it
// (AccessibleObjectFromWindow): the fields named by their labels, the controls
// that the form draws itself as elements of the form, a picker opened by its
// default action without the call waiting for it, Ctrl+O in each field, the
// state of a disabled field, the other windows' texts and pictures, and the
// suggestion list's events.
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

#include <algorithm>
#include <string>
#include <vector>

namespace ui {
namespace {

using winsys::TComPtr;

// Reads the program's windows through IAccessible and compares names, roles, states and actions
// with what is expected. objectOf gets the object of a window, read copies one element of it into
// a plain Element, and childrenOf, idOf and hasChild search the numbered children. COM has to be
// initialised before an object is fetched and outlive the pointers, so a TComScope stands first in
// a test or in its fixture. An id travels as a VT_I4 variant, where 0 (CHILDID_SELF) means the
// object itself. The last test listens to window events instead and has to pump messages to hear
// them.
VARIANT childId(LONG id) {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// Takes over the string and frees it, so the caller must not use it afterwards. A null string
// gives an empty text. The length comes from the BSTR itself, not from a search for a zero.
std::string textOf(BSTR text) {
    std::string narrow;
    if (text) {
        const std::wstring wide(text, SysStringLen(text));
        narrow.assign(wide.begin(), wide.end()); // the texts read here are ASCII
        SysFreeString(text);
    }
    return narrow;
}

// One object as a screen reader sees it, and the child ids below it.
struct Element {
    std::string name;
    // Role and state stay 0 when the object does not give them as a number.
    LONG role = 0;
    LONG state = 0;
    std::string description;
    std::string action;
};

// Collects what the object offers and leaves the rest at its defaults. The comparison is with S_OK
// and not with any success code, because S_FALSE is how an object says that it has no such text.
Element read(IAccessible& object, LONG id) {
    Element element;
    const VARIANT child = childId(id);
    BSTR text = nullptr;
    if (object.get_accName(child, &text) == S_OK)
        element.name = textOf(text);
    // textOf has freed the previous string, so the pointer is cleared before it is handed out
    // again.
    text = nullptr;
    if (object.get_accDescription(child, &text) == S_OK)
        element.description = textOf(text);
    text = nullptr;
    if (object.get_accDefaultAction(child, &text) == S_OK)
        element.action = textOf(text);
    // A role may also arrive as a string; only the numeric form is taken.
    VARIANT value{};
    if (object.get_accRole(child, &value) == S_OK && value.vt == VT_I4)
        element.role = value.lVal;
    value = VARIANT{};
    if (object.get_accState(child, &value) == S_OK && value.vt == VT_I4)
        element.state = value.lVal;
    return element;
}

// A failure is recorded here, but the function still returns, with an empty pointer. The tests
// therefore check the result with ASSERT_TRUE before using it.
TComPtr<IAccessible> objectOf(HWND window) {
    TComPtr<IAccessible> object;
    EXPECT_HRESULT_SUCCEEDED(
        AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, object.Out()));
    return object;
}

// The children of a form's object by their ids (1 to the count).
std::vector<Element> childrenOf(IAccessible& form) {
    LONG count = 0;
    EXPECT_HRESULT_SUCCEEDED(form.get_accChildCount(&count));
    std::vector<Element> children;
    // Child ids begin at 1 while the vector begins at 0, so the element at index i has the id i +
    // 1.
    for (LONG id = 1; id <= count; ++id)
        children.push_back(read(form, id));
    return children;
}

// The child id of the child named `name`, or 0.
LONG idOf(IAccessible& form, const std::string& name) {
    // The first match wins, so this suits only names that one child has. "File name", for example,
    // belongs both to a static text and to a combo box. As ids start at 1, 0 is free to mean that
    // nothing was found.
    const std::vector<Element> children = childrenOf(form);
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].name == name)
            return static_cast<LONG>(i + 1);
    return 0;
}

// Name and role must match on the same child, since one name can appear with several roles.
bool hasChild(const std::vector<Element>& children, const std::string& name, LONG role) {
    return std::any_of(children.begin(), children.end(), [&](const Element& child) {
        return child.name == name && child.role == role;
    });
}

// Lists the children for failure messages, so that a missing name can be compared with what was
// really there.
std::string describe(const std::vector<Element>& children) {
    std::string text;
    for (const Element& child : children)
        text += "\"" + child.name + "\" role " + std::to_string(child.role) + "; ";
    return text;
}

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

// What an out-of-context event hook of this process hears.
struct HeardEvent {
    // The four values that identify an event. Its thread and time are left out, so a heard event
    // can be compared with one written down in the test.
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
    bool operator==(const HeardEvent& other) const {
        return event == other.event && window == other.window && object == other.object &&
               child == other.child;
    }
};

// The test points this at its own vector before setting the hook and clears it after removing the
// hook; heard ignores events while it is null.
std::vector<HeardEvent>* gHeard = nullptr; // the hook's callback has no context

// Runs on the thread that set the hook, while that thread fetches messages. The vector is
// therefore filled and read on one thread and needs no lock.
void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                    DWORD) {
    if (gHeard)
        gHeard->push_back({event, window, object, child});
}

// Out-of-context events arrive through this thread's message queue.
template <class Condition> bool pumpUntil(Condition condition) {
    // Each poll empties the queue before it asks the condition. A plain waitUntil would leave the
    // events undelivered, and the condition could not come true.
    return waitUntil([&] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        return condition();
    });
}

TEST(ScreenReader, TheSuggestionListTellsWhichRowIsHighlighted) {
    auto folder = std::make_shared<TestFolder>();
    // Two remembered names that both begin with "not", so that typing those letters leaves two
    // rows to move through. The file is written before the session starts with this folder.
    folder->writeFile("tvr.xml", "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<tvr><history>"
                                 "<filename>notes.txt\r\nnote.exe\r\n</filename>\n<params>"
                                 "</params>\n<workingdir></workingdir>\n</history>\n</tvr>\n");
    TovarunSession session(folder);
    std::vector<HeardEvent> events;
    gHeard = &events;
    // The two constants are neighbours, so the range covers exactly the focus and selection
    // events. It is limited to the program's process, with 0 standing for any of its threads.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_SELECTION, nullptr, heard,
                                         session.process().id(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);

    session.mouseClick(Control::Program);
    ASSERT_TRUE(
        waitUntil([&] { return session.focusedControl() == session.control(Control::Program); }));
    // The virtual key code of a letter equals its capital letter in ASCII.
    for (WORD key : {WORD('N'), WORD('O'), WORD('T')})
        pressKey(key);
    HWND list = nullptr;
    // Waiting for two rows matters: with only one in the list, the second press of Down would have
    // no further row to reach.
    ASSERT_TRUE(waitUntil([&] {
        for (HWND window : visibleTopLevelWindows(session.process().id()))
            if (windowClass(window) == "TSuggestionPopup")
                list = findChild(window, "ListBox", "");
        return list != nullptr && SendMessageA(list, LB_GETCOUNT, 0, 0) >= 2;
    }));
    // Rows count from 0 and child ids from 1, so row 0 is heard as child 1 and row 1 as child 2.
    // Both events are required, in either order.
    const auto heardOf = [&](LONG row) {
        return std::count(events.begin(), events.end(),
                          HeardEvent{EVENT_OBJECT_FOCUS, list, OBJID_CLIENT, row + 1}) > 0 &&
               std::count(events.begin(), events.end(),
                          HeardEvent{EVENT_OBJECT_SELECTION, list, OBJID_CLIENT, row + 1}) > 0;
    };
    // Nothing is highlighted at first, so the first press reaches row 0 and the second row 1.
    pressKey(VK_DOWN);
    EXPECT_TRUE(pumpUntil([&] { return heardOf(0); })) << "the first row";
    pressKey(VK_DOWN);
    EXPECT_TRUE(pumpUntil([&] { return heardOf(1); })) << "the second row";
    // The hook goes first and the pointer after it, both while the vector still exists.
    UnhookWinEvent(hook);
    gHeard = nullptr;
    // The focus stayed in the field all the while.
    EXPECT_EQ(session.focusedControl(), session.control(Control::Program));
}

} // namespace
} // namespace ui
