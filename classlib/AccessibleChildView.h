#pragma once
// A simple child of an accessible object (one with a child id and no object
// of its own) seen as an object of its own, for the answers that can only
// name an object: the sibling that navigation from an object leads to is
// named relative to that object, which cannot name its parent's children.
// Every question goes to the parent, about the child, at each call.
#include <windows.h>

#include <oleacc.h>

// accNavigate from a child that is an object of its own, the child `id` of
// `parent`: the parent's answer, with a simple child made an object. First
// and last child are not siblings: they belong to the child itself.
HRESULT NavigateFromChildObject(IAccessible& parent, LONG id, long direction, VARIANT* end);
