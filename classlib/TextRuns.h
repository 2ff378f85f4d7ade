#pragma once
// A text cut into runs of plain and bold letters, for drawing the letters
// that matched a typed text in bold. Portable.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TTextRun {
    size_t Start;
    size_t Length;
    bool Bold;

    bool operator==(const TTextRun& other) const {
        return Start == other.Start && Length == other.Length && Bold == other.Bold;
    }
};

// The runs of a text of `length` code units whose letters at `bold`
// (ascending; one past the end or more is left out) are bold. The runs
// cover the text from its start, in order, and none is empty.
std::vector<TTextRun> BoldRuns(size_t length, const std::vector<uint16_t>& bold);
