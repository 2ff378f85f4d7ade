/*
 * Picks which ready-drawn size of a picture to show and builds the resource name for it.
 */
#include "classlib/ArtSize.h"

#include <cstdlib>
#include <string>

std::vector<int> ArtScaledSizes(int baseSize) {
    return {baseSize, baseSize * 3 / 2, baseSize * 2};
}

int NearestArtSize(int wanted, const std::vector<int>& offered, int room) {
    int best = 0;
    for (int size : offered) {
        if (size > room)
            continue;
        const int distance = std::abs(size - wanted);
        const int bestDistance = std::abs(best - wanted);
        // With 16, 24 and 32 offered, 20 wanted and ample room, 16 and 24 are both 4 away, so 24
        // wins.
        if (best == 0 || distance < bestDistance || (distance == bestDistance && size > best))
            best = size;
    }
    return best != 0 || offered.empty() ? best : offered.front();
}

AnsiString ArtResourceName(const AnsiString& name, int baseSize, int size) {
    return size == baseSize ? name : name + "_" + std::to_string(size);
}
