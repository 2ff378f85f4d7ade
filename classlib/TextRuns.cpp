/*
 * Walks the text once and cuts it into runs: length 5 with bold 1 and 2 gives one plain letter,
 * two bold, two plain.
 */
#include "classlib/TextRuns.h"

#include <algorithm>

std::vector<TTextRun> BoldRuns(size_t length, const std::vector<uint16_t>& bold) {
    std::vector<TTextRun> runs;
    auto next = bold.begin();
    for (size_t at = 0; at < length;) {
        // Passes over the positions that the bold run before this one already took in.
        while (next != bold.end() && *next < at)
            ++next;
        const bool isBold = next != bold.end() && *next == at;
        size_t end = at + 1;
        if (isBold) {
            // Consecutive positions stay one run.
            for (auto following = next + 1;
                 end < length && following != bold.end() && *following == end; ++following)
                ++end;
        } else {
            end = next == bold.end() ? length : std::min<size_t>(*next, length);
        }
        runs.push_back({at, end - at, isBold});
        at = end;
    }
    return runs;
}
