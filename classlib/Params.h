#pragma once
// The program's own command-line arguments.
#include "classlib/AnsiString.h"

// Number of arguments after the program's name.
int ParamCount();
// Argument n (0 = the program's name); empty when there is no such argument.
AnsiString ParamStr(int n);
