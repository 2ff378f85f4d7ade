// Reading back what the screen shows, to check that a picture was drawn.
#pragma once

#include <windows.h>

#include <vector>

namespace ui {

// The colours that `area` (screen coordinates) shows, as RGB() values, row by
// row from the top. Empty when the screen could not be read.
std::vector<COLORREF> screenPixels(const RECT& area);

// How many pixels of `area` show exactly `colour`.
int countScreenPixels(const RECT& area, COLORREF colour);

} // namespace ui
