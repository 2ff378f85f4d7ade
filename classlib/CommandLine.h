#pragma once
// Splitting a whole command line into arguments. Argument 0 is the program's
// own name; the arguments after it are counted up to the first empty one.
#include "classlib/AnsiString.h"

// Number of arguments after the program's name.
int ParamCountOf(const char* cmdLine);

// Argument n (0 = the program's name); empty when there is no such argument.
AnsiString ParamStrOf(const char* cmdLine, int n);
