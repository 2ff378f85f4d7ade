// The suggestion list as a screen reader meets it, from this process: the
// events that moving the highlight raises, each read back with
// AccessibleObjectFromEvent as the row (or, once the highlight has left the
// list or the list has closed, the field) that it names, with the states that make a screen reader
// speak it; and the list's own object read as a list of its rows, each
// described by the note painted after it.
#include "AccessibleReading.h"
#include "Input.h"
#include "Poll.h"
#include "SuggestionDriver.h"
#include "TovarunSession.h"
#include "WindowQuery.h"

#include "winsys/ComHandles.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

using winsys::TComPtr;

// What an out-of-context event hook of this process hears, and what the
// object that the event names says of itself at once.
struct HeardEvent {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};

std::vector<HeardEvent>* gHeard = nullptr; // the hook's callback has no context

void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                    DWORD) {
    if (gHeard)
        gHeard->push_back({event, window, object, child});
}

// Hears the program's focus and selection events while it lives.
class EventHook {
  public:
    explicit EventHook(DWORD pid)
        : hook_(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_SELECTION, nullptr, heard, pid, 0,
                                WINEVENT_OUTOFCONTEXT)) {
        gHeard = &events_;
    }
    ~EventHook() {
        if (hook_)
            UnhookWinEvent(hook_);
        gHeard = nullptr;
    }
    EventHook(const EventHook&) = delete;
    EventHook& operator=(const EventHook&) = delete;
    bool hooked() const { return hook_ != nullptr; }

    // Waits for an event of this kind naming `window`'s client object and
    // `child`, heard since the last call; false when none comes.
    bool waitFor(DWORD event, HWND window, LONG child) {
        return waitUntil([&] {
            MSG message; // out-of-context events come through this thread's queue
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
            for (size_t i = seen_; i < events_.size(); ++i)
                if (events_[i].event == event && events_[i].window == window &&
                    events_[i].object == OBJID_CLIENT && events_[i].child == child)
                    return true;
            return false;
        });
    }
    // Takes every event heard so far as seen.
    void markSeen() { seen_ = events_.size(); }

  private:
    std::vector<HeardEvent> events_;
    size_t seen_ = 0;
    HWINEVENTHOOK hook_;
};

// What a screen reader reads when an event arrives: the object and child
// that AccessibleObjectFromEvent gives for it.
Element readEvent(HWND window, LONG child) {
    TComPtr<IAccessible> object;
    VARIANT id{};
    EXPECT_EQ(AccessibleObjectFromEvent(window, OBJID_CLIENT, child,
                                        reinterpret_cast<IAccessible**>(object.Out()), &id),
              S_OK);
    if (!object || id.vt != VT_I4)
        return Element{};
    return read(*object.Get(), id.lVal);
}

constexpr LONG kHighlighted = STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;

std::shared_ptr<TestFolder> folderWithHistory() {
    auto folder = std::make_shared<TestFolder>();
    folder->writeFile("tvr.xml", historyFile(Control::Program, {"notes.txt", "note.exe"}));
    return folder;
}

// The list shown for "not" in the program field, with two rows or more.
HWND showList(TovarunSession& session) {
    typeInto(session, Control::Program, "not");
    HWND list = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        list = shownList(session);
        return list && rowsOf(list).size() >= 2;
    }));
    return list;
}

TEST(SuggestionListReader, EachHighlightedRowIsReadFromItsEventsAsTheFocusedSelectedItem) {
    winsys::TComScope com;
    TovarunSession session(folderWithHistory());
    EventHook hook(session.process().id());
    ASSERT_TRUE(hook.hooked());
    HWND list = showList(session);
    ASSERT_NE(list, nullptr);
    const Rows rows = rowsOf(list);

    for (LONG row : {0, 1}) {
        SCOPED_TRACE("row " + std::to_string(row));
        hook.markSeen();
        pressKey(VK_DOWN);
        for (DWORD event : {DWORD(EVENT_OBJECT_FOCUS), DWORD(EVENT_OBJECT_SELECTION)}) {
            ASSERT_TRUE(hook.waitFor(event, list, row + 1)) << "no event " << event;
            const Element item = readEvent(list, row + 1);
            EXPECT_EQ(item.name, rows[static_cast<size_t>(row)]);
            EXPECT_EQ(item.role, ROLE_SYSTEM_LISTITEM);
            EXPECT_EQ(item.state & kHighlighted, kHighlighted) << "state " << item.state;
        }
        // The other row is neither.
        TComPtr<IAccessible> object = objectOf(list);
        ASSERT_TRUE(object);
        EXPECT_EQ(read(*object.Get(), 2 - row).state & kHighlighted, 0);
    }

    // Up to the first row, and up again out of the list: the focus is the
    // field's again, and the list has none.
    pressKey(VK_UP);
    ASSERT_TRUE(hook.waitFor(EVENT_OBJECT_FOCUS, list, 1));
    hook.markSeen();
    pressKey(VK_UP);
    HWND combo = session.control(Control::Program);
    HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    ASSERT_TRUE(hook.waitFor(EVENT_OBJECT_FOCUS, edit, CHILDID_SELF)) << "the field's edit";
    const Element field = readEvent(edit, CHILDID_SELF);
    EXPECT_EQ(field.name, "File name");
    EXPECT_EQ(field.role, ROLE_SYSTEM_TEXT);
    TComPtr<IAccessible> object = objectOf(list);
    ASSERT_TRUE(object);
    VARIANT focus{};
    EXPECT_EQ(object->get_accFocus(&focus), S_FALSE);
    EXPECT_EQ(focus.vt, VT_EMPTY);
    for (const Element& item : childrenOf(*object.Get()))
        EXPECT_EQ(item.state & kHighlighted, 0) << item.name;

    // Escape closes the list from a highlighted row: the focus is the field's again.
    pressKey(VK_DOWN);
    ASSERT_TRUE(hook.waitFor(EVENT_OBJECT_FOCUS, list, 1));
    hook.markSeen();
    pressKey(VK_ESCAPE);
    EXPECT_TRUE(waitForClosed(session));
    EXPECT_TRUE(hook.waitFor(EVENT_OBJECT_FOCUS, edit, CHILDID_SELF)) << "after Escape";
    // The keyboard focus stayed in the field all the while.
    EXPECT_EQ(session.focusedControl(), combo);
}

TEST(SuggestionListReader, TheListsObjectIsAListOfItsRowsWhereTheyShow) {
    winsys::TComScope com;
    TovarunSession session(folderWithHistory());
    HWND list = showList(session);
    ASSERT_NE(list, nullptr);
    const Rows rows = rowsOf(list);
    pressKey(VK_DOWN);
    pressKey(VK_DOWN);
    ASSERT_TRUE(waitUntil([&] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == 1; }));

    TComPtr<IAccessible> object = objectOf(list);
    ASSERT_TRUE(object);
    const Element self = read(*object.Get(), CHILDID_SELF);
    EXPECT_EQ(self.name, "Suggestions");
    EXPECT_EQ(self.role, ROLE_SYSTEM_LIST);
    const std::vector<Element> items = childrenOf(*object.Get());
    ASSERT_EQ(items.size(), rows.size()) << describe(items);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].name, rows[i]);
        EXPECT_EQ(items[i].role, ROLE_SYSTEM_LISTITEM);
        EXPECT_EQ(items[i].state & kHighlighted, i == 1 ? kHighlighted : 0) << rows[i];
    }
    using Ask = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT*);
    for (Ask ask : {Ask(&IAccessible::get_accFocus), Ask(&IAccessible::get_accSelection)}) {
        VARIANT highlighted{};
        EXPECT_EQ(((*object.Get()).*ask)(&highlighted), S_OK);
        EXPECT_EQ(highlighted.vt, VT_I4);
        EXPECT_EQ(highlighted.lVal, 2);
    }

    // Each row where it shows (the list box's own place for it), and found there.
    for (LONG id = 1; id <= static_cast<LONG>(rows.size()) && id <= 2; ++id) {
        long left = 0, top = 0, width = 0, height = 0;
        ASSERT_EQ(object->accLocation(&left, &top, &width, &height, childId(id)), S_OK);
        RECT place{};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(id - 1),
                     reinterpret_cast<LPARAM>(&place));
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(top, place.top);
        EXPECT_EQ(left, place.left);
        EXPECT_EQ(width, place.right - place.left);
        EXPECT_EQ(height, place.bottom - place.top);
        VARIANT hit{};
        ASSERT_EQ(object->accHitTest(left + width / 2, top + height / 2, &hit), S_OK);
        EXPECT_EQ(hit.vt, VT_I4);
        EXPECT_EQ(hit.lVal, id);
    }

    // From row to row, one below the other.
    const auto count = static_cast<LONG>(rows.size());
    const struct {
        long direction;
        LONG start;
        LONG end; // 0: none
    } steps[] = {
        {NAVDIR_FIRSTCHILD, CHILDID_SELF, 1},
        {NAVDIR_LASTCHILD, CHILDID_SELF, count},
        {NAVDIR_NEXT, 1, 2},
        {NAVDIR_DOWN, 1, 2},
        {NAVDIR_PREVIOUS, 2, 1},
        {NAVDIR_UP, 2, 1},
        {NAVDIR_PREVIOUS, 1, 0},
        {NAVDIR_NEXT, count, 0},
        {NAVDIR_LEFT, 1, 0},
    };
    for (const auto& step : steps) {
        VARIANT end{};
        const HRESULT result = object->accNavigate(step.direction, childId(step.start), &end);
        if (step.end == 0) {
            EXPECT_EQ(result, S_FALSE) << step.direction << " from " << step.start;
            EXPECT_EQ(end.vt, VT_EMPTY);
        } else {
            EXPECT_EQ(result, S_OK) << step.direction << " from " << step.start;
            EXPECT_EQ(end.vt, VT_I4);
            EXPECT_EQ(end.lVal, step.end) << step.direction << " from " << step.start;
        }
    }
}

// What the list paints after a program's name, where it was found, is what a
// screen reader hears as the row's description; a history entry has none.
TEST(SuggestionListReader, AProgramsRowTellsWhereItWasFound) {
    winsys::TComScope com;
    const std::string entry = "C:\\windows\\system32\\write.exe";
    auto folder = std::make_shared<TestFolder>();
    folder->writeFile("tvr.xml", historyFile(Control::Program, {entry}));
    TovarunSession session(folder);
    typeInto(session, Control::Program, "writ");
    // The program found in the PATH joins once the programs are gathered.
    HWND list = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        list = shownList(session);
        const Rows rows = list ? rowsOf(list) : Rows();
        return std::count(rows.begin(), rows.end(), "write") == 1;
    }));
    TComPtr<IAccessible> object = objectOf(list);
    ASSERT_TRUE(object);
    const std::vector<Element> items = childrenOf(*object.Get());
    const auto described = [&](const std::string& name) {
        for (const Element& item : items)
            if (item.name == name)
                return item.description;
        return std::string("(no such row)");
    };
    EXPECT_EQ(described("write"), "PATH") << describe(items);
    EXPECT_EQ(described(entry), "") << describe(items);
}

} // namespace
} // namespace ui
