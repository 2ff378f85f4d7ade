#pragma once
// Where accNavigate leads among an object's children, numbered 1 to a count
// in the order the object lists them.
#include <windows.h>

#include <vector>

// From child `start`: next, the following one; previous, the one before. From
// the object itself (CHILDID_SELF): first child and last child. 0 when there
// is none, and for every other direction.
LONG AccessibleNeighbourInOrder(long direction, LONG start, LONG count);

// From child `start`, up, down, left or right on the screen: of the children
// that lie on that side of it, the nearest, where a child that lies beside
// it (sharing rows for left and right, columns for up and down) comes before
// one as near that does not. `bounds` holds each child's place (child 1
// first; an empty one for a child that is not shown, which is never chosen
// and has no side). 0 when there is none, and for every other direction.
LONG AccessibleNeighbourOnScreen(long direction, LONG start, const std::vector<RECT>& bounds);
