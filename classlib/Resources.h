#pragma once
// Data resources of the program's own module.
#include "classlib/AnsiString.h"

#include <windows.h>

#include <vector>

// The bytes of a resource; raises an Exception when there is no such resource.
AnsiString LoadResourceText(const char* name, LPCSTR type);

// The sizes (in pixels, square) of the images that the icon resource holds,
// smallest first, each once; empty when there is no such icon.
std::vector<int> IconResourceSizes(const char* name);
