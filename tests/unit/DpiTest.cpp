// Scaling a layout from 96 DPI to the DPI of a monitor.
#include "classlib/Dpi.h"
#include "winsys/DpiChoice.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>

static std::ostream& operator<<(std::ostream& out, const TDpiBounds& b) {
    return out << "{" << b.Left << ", " << b.Top << ", " << b.Width << ", " << b.Height << "}";
}

namespace {

TEST(Dpi, ValuesRoundToTheNearestPixelWithHalvesAwayFromZero) {
    const struct {
        int value96;
        int dpi;
        int expected;
    } cases[] = {
        {410, 144, 615}, {155, 144, 233}, {155, 120, 194}, {155, 192, 310}, // client sizes
        {-11, 120, -14}, {-11, 144, -17}, {-11, 192, -22},                  // font heights
        {-9, 144, -14},  {-15, 144, -23}, {13, 120, 16},   {1, 144, 2},         {0, 144, 0},
        {-1, 120, -1},   {123, 96, 123},  {-11, 96, -11},  {30000, 192, 60000}, // no overflow on
                                                                                // the way
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleToDpi(c.value96, c.dpi), c.expected)
            << c.value96 << " at " << c.dpi << " DPI";
}

TEST(Dpi, LinesScaleButStayAtLeastOnePixelWide) {
    const struct {
        int width96;
        int dpi;
        int expected;
    } cases[] = {
        {1, 96, 1},  {1, 120, 1}, {1, 144, 2},
        {1, 192, 2}, {2, 120, 3}, {1, 72, 1}, // below 96 a line does not vanish
        {0, 144, 0},                          // no line stays no line
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleLineToDpi(c.width96, c.dpi), c.expected)
            << c.width96 << " at " << c.dpi << " DPI";
}

TEST(Dpi, BoundsScaleByTheirEdges) {
    const struct {
        TDpiBounds bounds96;
        int dpi;
        TDpiBounds expected;
    } cases[] = {
        // A combo box: the width is the distance of the rounded edges
        // (349 * 1.25 = 436.25, 72 * 1.25 = 90), not 277 * 1.25 rounded.
        {{72, 24, 277, 21}, 120, {90, 30, 346, 26}},
        {{72, 24, 277, 21}, 144, {108, 36, 416, 32}},
        {{72, 24, 277, 21}, 192, {144, 48, 554, 42}},
        // A swap target: 27 x 27 at 144, though 18 * 1.25 would round to 23 at 120.
        {{356, 24, 18, 18}, 120, {445, 30, 23, 23}},
        {{356, 24, 18, 18}, 144, {534, 36, 27, 27}},
        {{356, 24, 18, 18}, 192, {712, 48, 36, 36}},
        // The title strip: odd edges round up at 1.5.
        {{2, 2, 406, 15}, 120, {3, 3, 507, 18}},
        {{2, 2, 406, 15}, 144, {3, 3, 609, 23}},
        {{2, 2, 406, 15}, 192, {4, 4, 812, 30}},
        // A whole client area.
        {{0, 0, 410, 155}, 144, {0, 0, 615, 233}},
        {{0, 0, 321, 80}, 144, {0, 0, 482, 120}},
        {{0, 0, 333, 123}, 120, {0, 0, 416, 154}},
        // At 96 nothing moves.
        {{8, 102, 149, 15}, 96, {8, 102, 149, 15}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleBoundsToDpi(c.bounds96, c.dpi), c.expected)
            << c.bounds96 << " at " << c.dpi << " DPI";
}

// Bounds that the program sets in pixels are kept at 96 DPI too, so the
// control can be laid out again at another DPI.
TEST(Dpi, PixelBoundsGoBackToTheirPlaceAt96) {
    const TDpiBounds bounds96[] = {
        {72, 24, 277, 21}, {356, 24, 18, 18}, {2, 2, 406, 15}, {0, 0, 410, 155}, {12, 48, 131, 13}};
    for (int dpi : {96, 120, 144, 192})
        for (const TDpiBounds& b : bounds96)
            EXPECT_EQ(UnscaleBoundsFromDpi(ScaleBoundsToDpi(b, dpi), dpi), b)
                << b << " at " << dpi << " DPI";
}

// Controls that meet at 96 DPI must neither overlap nor leave a gap at any DPI.
TEST(Dpi, NeighboursThatMeetStillMeet) {
    const TDpiBounds row[] = {{8, 102, 149, 15}, {157, 102, 103, 15}, {260, 102, 141, 15}};
    for (int dpi : {96, 108, 120, 144, 168, 192, 240}) {
        for (size_t i = 0; i + 1 < std::size(row); ++i) {
            const TDpiBounds left = ScaleBoundsToDpi(row[i], dpi);
            const TDpiBounds right = ScaleBoundsToDpi(row[i + 1], dpi);
            EXPECT_EQ(left.Left + left.Width, right.Left) << "pair " << i << " at " << dpi;
            EXPECT_EQ(left.Top, right.Top);
            EXPECT_EQ(left.Height, right.Height);
        }
    }
}

// The system's calls for a window's DPI, each present or not and answering
// some DPI or 0 (failed); counts what was asked.
struct FakeDpiCalls {
    bool windowCallExists;
    unsigned windowAnswer;
    bool monitorCallExists;
    unsigned monitorAnswer;
    int systemDpi;
    int asked[3] = {};

    int choose() {
        winsys::TDpiCall forWindow, forMonitor;
        if (windowCallExists)
            forWindow = [this] {
                ++asked[0];
                return windowAnswer;
            };
        if (monitorCallExists)
            forMonitor = [this] {
                ++asked[1];
                return monitorAnswer;
            };
        return winsys::ChooseWindowDpi(forWindow, forMonitor, [this] {
            ++asked[2];
            return systemDpi;
        });
    }
};

TEST(Dpi, AWindowsDpiComesFromTheBestCallThisWindowsHasThatAnswers) {
    const struct {
        const char* what;
        FakeDpiCalls calls;
        int expected;
        int asked[3]; // window, monitor, system
    } cases[] = {
        {"Windows 10 1607 on: the window's own", {true, 144, true, 120, 96}, 144, {1, 0, 0}},
        {"Windows 8.1 to 10 1511: the monitor's", {false, 0, true, 120, 96}, 120, {0, 1, 0}},
        {"before 8.1: the system's", {false, 0, false, 0, 96}, 96, {0, 0, 1}},
        {"the window is gone: its monitor's", {true, 0, true, 144, 96}, 144, {1, 1, 0}},
        {"the monitor cannot tell: the system's", {false, 0, true, 0, 120}, 120, {0, 1, 1}},
        {"nothing answers: the system's", {true, 0, true, 0, 168}, 168, {1, 1, 1}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.calls.choose(), c.expected);
        for (int call = 0; call < 3; ++call)
            EXPECT_EQ(c.calls.asked[call], c.asked[call]) << "call " << call << " asked";
    }
}

} // namespace
