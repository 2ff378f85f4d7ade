// Reading a program's windows as a screen reader reads them, from this
// process: objects from windows and from events, and each object's or
// child's name, role, state, texts and place.
#pragma once

#include "winsys/ComHandles.h"

#include <windows.h>

#include <oleacc.h>

#include <ostream>
#include <string>
#include <vector>

namespace ui {

VARIANT childId(LONG id);

// One object or child as a screen reader sees it.
struct Element {
    std::string name;
    LONG role = 0;
    LONG state = 0;
    std::string description;
    std::string action;
};

Element read(IAccessible& object, LONG id);

// The object of a window (OBJID_CLIENT), read across processes.
winsys::TComPtr<IAccessible> objectOf(HWND window);

// The children of an object by their ids (1 to the count).
std::vector<Element> childrenOf(IAccessible& object);

// The child id of the child named `name`, or 0.
LONG idOf(IAccessible& object, const std::string& name);

bool hasChild(const std::vector<Element>& children, const std::string& name, LONG role);

std::string describe(const std::vector<Element>& children);

// What tells one object or child from another across processes, where the
// same object may come back as another proxy: its name, role and place.
struct Identity {
    std::string name;
    LONG role = 0;
    RECT place{};
    bool operator==(const Identity& other) const {
        return name == other.name && role == other.role && EqualRect(&place, &other.place);
    }
};
std::string toString(const Identity& identity);
void PrintTo(const Identity& identity, std::ostream* out);

// The identity of child `id` of `object` (CHILDID_SELF: the object's own).
Identity identityOf(IAccessible& object, LONG id);

// The identity of what an answer such as accNavigate's names: a child id of
// `object`, or an object of its own. Clears the answer.
Identity identityOf(IAccessible& object, VARIANT& answer);

} // namespace ui
