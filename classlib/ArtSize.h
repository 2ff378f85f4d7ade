#pragma once
// Pictures at the size a screen needs. The program's art is drawn for 96
// pixels per inch and again, the same design, at 150 and 200 percent of that
// size; a window shows the offered size nearest to the size it needs and
// never stretches a picture. Portable: plain integer maths and names.
#include "classlib/AnsiString.h"

#include <vector>

// The sizes that art of `baseSize` pixels may be drawn in, smallest first:
// 100, 150 and 200 percent.
std::vector<int> ArtScaledSizes(int baseSize);

// Of `offered` (smallest first), the size nearest to `wanted` that is not
// larger than `room`; between two equally near sizes the larger. When none
// fits the room, the smallest.
int NearestArtSize(int wanted, const std::vector<int>& offered, int room);

// The resource name of a picture at a size: the picture's own name at its
// base size, else the name with the size appended ("SB_PARAMS_24").
AnsiString ArtResourceName(const AnsiString& name, int baseSize, int size);
