/*
 * Reads the process's own ANSI command line anew at each call.
 */
#include "classlib/Params.h"

#include "classlib/CommandLine.h"

#include <windows.h>

int ParamCount() {
    return ParamCountOf(GetCommandLineA());
}

AnsiString ParamStr(int n) {
    return ParamStrOf(GetCommandLineA(), n);
}
