#include "AccessibleReading.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ui {

using winsys::TComPtr;

namespace {

std::string textOf(BSTR text) {
    std::string narrow;
    if (text) {
        const std::wstring wide(text, SysStringLen(text));
        narrow.assign(wide.begin(), wide.end()); // the texts read here are ASCII
        SysFreeString(text);
    }
    return narrow;
}

} // namespace

VARIANT childId(LONG id) {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

Element read(IAccessible& object, LONG id) {
    Element element;
    const VARIANT child = childId(id);
    BSTR text = nullptr;
    if (object.get_accName(child, &text) == S_OK)
        element.name = textOf(text);
    text = nullptr;
    if (object.get_accDescription(child, &text) == S_OK)
        element.description = textOf(text);
    text = nullptr;
    if (object.get_accDefaultAction(child, &text) == S_OK)
        element.action = textOf(text);
    VARIANT value{};
    if (object.get_accRole(child, &value) == S_OK && value.vt == VT_I4)
        element.role = value.lVal;
    value = VARIANT{};
    if (object.get_accState(child, &value) == S_OK && value.vt == VT_I4)
        element.state = value.lVal;
    return element;
}

TComPtr<IAccessible> objectOf(HWND window) {
    TComPtr<IAccessible> object;
    EXPECT_HRESULT_SUCCEEDED(
        AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, object.Out()));
    return object;
}

std::vector<Element> childrenOf(IAccessible& object) {
    LONG count = 0;
    EXPECT_HRESULT_SUCCEEDED(object.get_accChildCount(&count));
    std::vector<Element> children;
    for (LONG id = 1; id <= count; ++id)
        children.push_back(read(object, id));
    return children;
}

LONG idOf(IAccessible& object, const std::string& name) {
    const std::vector<Element> children = childrenOf(object);
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].name == name)
            return static_cast<LONG>(i + 1);
    return 0;
}

bool hasChild(const std::vector<Element>& children, const std::string& name, LONG role) {
    return std::any_of(children.begin(), children.end(), [&](const Element& child) {
        return child.name == name && child.role == role;
    });
}

std::string describe(const std::vector<Element>& children) {
    std::string text;
    for (const Element& child : children)
        text += "\"" + child.name + "\" role " + std::to_string(child.role) + "; ";
    return text;
}

std::string toString(const Identity& identity) {
    const RECT& r = identity.place;
    return "\"" + identity.name + "\" role " + std::to_string(identity.role) + " at " +
           std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

void PrintTo(const Identity& identity, std::ostream* out) {
    *out << toString(identity);
}

Identity identityOf(IAccessible& object, LONG id) {
    const Element element = read(object, id);
    Identity identity{element.name, element.role, {}};
    long left = 0, top = 0, width = 0, height = 0;
    if (object.accLocation(&left, &top, &width, &height, childId(id)) == S_OK)
        identity.place = {left, top, left + width, top + height};
    return identity;
}

Identity identityOf(IAccessible& object, VARIANT& answer) {
    Identity identity;
    if (answer.vt == VT_I4) {
        identity = identityOf(object, answer.lVal);
    } else if (answer.vt == VT_DISPATCH && answer.pdispVal) {
        TComPtr<IAccessible> own;
        if (SUCCEEDED(answer.pdispVal->QueryInterface(IID_IAccessible, own.Out())) && own)
            identity = identityOf(*own.Get(), CHILDID_SELF);
    } else {
        identity.name = "(nothing, type " + std::to_string(answer.vt) + ")";
    }
    VariantClear(&answer);
    return identity;
}

} // namespace ui
