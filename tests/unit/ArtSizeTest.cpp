// Which size of a picture a screen gets: the nearest that the art offers,
// never larger than the room the control has for it.
#include "classlib/ArtSize.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ArtSize, TheArtComesAtOneAndAHalfAndTwiceItsSize) {
    EXPECT_EQ(ArtScaledSizes(16), (std::vector<int>{16, 24, 32}));
    EXPECT_EQ(ArtScaledSizes(18), (std::vector<int>{18, 27, 36}));
}

// On a tie the larger size wins if it fits: 20 is 4 away from both 16 and 24, and 24 is within the
// room of 26. The room comes before nearness: for 23 in a room of 23, 27 is nearer than 18 but too
// large, so 18 is expected. When nothing fits, the smallest art is expected although it overruns
// the room: a room of 14 still gives 16.
TEST(ArtSize, TheNearestOfferedSizeThatFitsTheRoom) {
    const std::vector<int> glyphs{16, 24, 32};
    const std::vector<int> reticle{18, 27, 36};
    const std::vector<int> icon{16, 24, 32, 48};
    const int plenty = 1000;
    const struct {
        const char* what;
        int wanted;
        // A reference, so the vectors above must outlive the table.
        const std::vector<int>& offered;
        int room;
        int expected;
    } cases[] = {
        {"a glyph at 96 DPI", 16, glyphs, 20, 16},
        {"at 120 DPI: 20 lies halfway, the larger fits", 20, glyphs, 26, 24},
        {"at 144 DPI", 24, glyphs, 31, 24},
        {"at 168 DPI: 28 lies halfway", 28, glyphs, 36, 32},
        {"at 192 DPI", 32, glyphs, 42, 32},
        {"at 288 DPI: the largest art", 48, glyphs, 64, 32},
        {"below 96 DPI: the smallest art", 12, glyphs, 14, 16},
        {"a menu image has no limit", 20, glyphs, plenty, 24},
        {"the reticle at 96 DPI fills its target exactly", 18, reticle, 18, 18},
        {"at 120 DPI the nearer 27 does not fit a 23-pixel target", 23, reticle, 23, 18},
        {"at 144 DPI", 27, reticle, 27, 27},
        {"at 192 DPI", 36, reticle, 36, 36},
        {"an icon box of 40 pixels takes the 32-pixel image", 40, icon, 40, 32},
        {"an icon box of 48 pixels", 48, icon, 48, 48},
        {"a box too small for any image: the smallest", 10, icon, 10, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestArtSize(c.wanted, c.offered, c.room), c.expected) << c.what;
}

// The suffix is the size in pixels, not the factor: 36 from a base of 18 ends in "_36".
TEST(ArtSize, TheResourceNameCarriesTheSizeExceptAtTheBaseSize) {
    EXPECT_EQ(ArtResourceName("SB_PARAMS", 16, 16), "SB_PARAMS");
    EXPECT_EQ(ArtResourceName("SB_PARAMS", 16, 24), "SB_PARAMS_24");
    EXPECT_EQ(ArtResourceName("ID_BITMAP_TARGET", 18, 36), "ID_BITMAP_TARGET_36");
}

} // namespace
