#pragma once
// The program's 8-bit string: bytes in the system's ANSI code page, never converted.
#include <string>

typedef std::string AnsiString;
