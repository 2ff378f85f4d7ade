#include "classlib/AccessibleNavigation.h"

#include <oleacc.h>

#include <algorithm>
#include <climits>

LONG AccessibleNeighbourInOrder(long direction, LONG start, LONG count) {
    if (count <= 0)
        return 0;
    if (start == CHILDID_SELF) {
        if (direction == NAVDIR_FIRSTCHILD)
            return 1;
        return direction == NAVDIR_LASTCHILD ? count : 0;
    }
    if (start < 1 || start > count)
        return 0;
    if (direction == NAVDIR_NEXT)
        return start < count ? start + 1 : 0;
    if (direction == NAVDIR_PREVIOUS)
        return start > 1 ? start - 1 : 0;
    return 0;
}

namespace {

// How far `to` lies from `from` along one axis: 0 when the two overlap.
long Gap(long fromLow, long fromHigh, long toLow, long toHigh) {
    if (toLow >= fromHigh)
        return toLow - fromHigh;
    if (fromLow >= toHigh)
        return fromLow - toHigh;
    return 0;
}

// Whether `to` lies on the `direction` side of `from`: it begins beyond
// `from`'s middle and ends beyond its far edge, so a child in the same row
// that stands a little lower is not below it, and of two children one inside
// the other neither lies beside the other.
bool OnSide(long direction, const RECT& from, const RECT& to) {
    switch (direction) {
    case NAVDIR_LEFT:
        return 2 * to.right <= from.left + from.right && to.left < from.left;
    case NAVDIR_RIGHT:
        return 2 * to.left >= from.left + from.right && to.right > from.right;
    case NAVDIR_UP:
        return 2 * to.bottom <= from.top + from.bottom && to.top < from.top;
    case NAVDIR_DOWN:
        return 2 * to.top >= from.top + from.bottom && to.bottom > from.bottom;
    default:
        return false;
    }
}

} // namespace

LONG AccessibleNeighbourOnScreen(long direction, LONG start, const std::vector<RECT>& bounds) {
    const bool across = direction == NAVDIR_LEFT || direction == NAVDIR_RIGHT;
    if (!across && direction != NAVDIR_UP && direction != NAVDIR_DOWN)
        return 0;
    if (start < 1 || static_cast<size_t>(start) > bounds.size())
        return 0;
    const RECT& from = bounds[static_cast<size_t>(start - 1)];
    if (IsRectEmpty(&from))
        return 0; // a child that is not shown is nowhere
    LONG nearest = 0;
    long best = LONG_MAX;
    for (size_t index = 0; index < bounds.size(); ++index) {
        const RECT& to = bounds[index];
        if (static_cast<LONG>(index + 1) == start || IsRectEmpty(&to) ||
            !OnSide(direction, from, to))
            continue;
        const long along = across ? Gap(from.left, from.right, to.left, to.right)
                                  : Gap(from.top, from.bottom, to.top, to.bottom);
        const long aside = across ? Gap(from.top, from.bottom, to.top, to.bottom)
                                  : Gap(from.left, from.right, to.left, to.right);
        // A step aside counts twice a step ahead: the neighbour in the same
        // row or column wins over a nearer one diagonally off.
        const long distance = along + 2 * aside + (aside > 0 ? 1 : 0);
        if (distance < best) {
            best = distance;
            nearest = static_cast<LONG>(index + 1);
        }
    }
    return nearest;
}
