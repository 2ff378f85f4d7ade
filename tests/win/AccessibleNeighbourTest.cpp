// Where screen readers' navigation leads among an object's children: in the
// order the object lists them, and to the nearest child on a side of the
// screen, on a small board of places.
#include "classlib/AccessibleNavigation.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AccessibleNeighbour, InOrderStopsAtBothEndsAndKnowsOnlyItsDirections) {
    const struct {
        long direction;
        LONG start;
        LONG count;
        LONG expected;
    } cases[] = {
        {NAVDIR_FIRSTCHILD, CHILDID_SELF, 4, 1},
        {NAVDIR_LASTCHILD, CHILDID_SELF, 4, 4},
        {NAVDIR_FIRSTCHILD, CHILDID_SELF, 0, 0},
        {NAVDIR_NEXT, CHILDID_SELF, 4, 0},
        {NAVDIR_NEXT, 1, 4, 2},
        {NAVDIR_NEXT, 4, 4, 0},
        {NAVDIR_PREVIOUS, 4, 4, 3},
        {NAVDIR_PREVIOUS, 1, 4, 0},
        {NAVDIR_NEXT, 5, 4, 0},
        {NAVDIR_FIRSTCHILD, 2, 4, 0},
        {NAVDIR_DOWN, 1, 4, 0},
        {NAVDIR_RIGHT, 1, 4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessibleNeighbourInOrder(c.direction, c.start, c.count), c.expected)
            << "direction " << c.direction << " from " << c.start << " of " << c.count;
}

TEST(AccessibleNeighbourOnScreen, TheNearestOnThatSideAndInTheSameRowOrColumnFirst) {
    // 1: a label, 2: its field, 3: a button after the field, a little lower,
    // 4: a field in the next row, 5: a strip over everything, 6: hidden,
    // 7: a part inside the field.
    const std::vector<RECT> board = {
        {0, 30, 60, 45},    // 1
        {70, 28, 300, 48},  // 2
        {305, 34, 330, 56}, // 3
        {70, 60, 300, 80},  // 4
        {0, 0, 400, 15},    // 5
        {0, 0, 0, 0},       // 6
        {100, 30, 150, 45}, // 7
    };
    const struct {
        long direction;
        LONG start;
        LONG expected;
    } cases[] = {
        {NAVDIR_RIGHT, 1, 2}, // the field, before the nearer part of it and the row below
        {NAVDIR_RIGHT, 2, 3}, // rows that overlap are the same row
        {NAVDIR_LEFT, 3, 2},  {NAVDIR_LEFT, 2, 1},
        {NAVDIR_DOWN, 2, 4}, // the button beside it, a little lower, is not below it
        {NAVDIR_UP, 4, 2},   // in the same column, before the button as near
        {NAVDIR_UP, 1, 5},    {NAVDIR_RIGHT, 7, 3}, // out of the field that holds it
        {NAVDIR_UP, 5, 0},    {NAVDIR_LEFT, 1, 0},
        {NAVDIR_RIGHT, 3, 0}, {NAVDIR_RIGHT, 6, 0}, // from a child not shown
        {NAVDIR_RIGHT, 8, 0},                       // no such child
        {NAVDIR_NEXT, 1, 0},                        // not a direction on the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessibleNeighbourOnScreen(c.direction, c.start, board), c.expected)
            << "direction " << c.direction << " from " << c.start;
}

} // namespace
