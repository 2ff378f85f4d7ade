#pragma once
// Data resources of the program's own module.
#include "classlib/AnsiString.h"

#include <windows.h>

// The bytes of a resource; raises an Exception when there is no such resource.
AnsiString LoadResourceText(const char* name, LPCSTR type);
