#pragma once
// The texts and choices that the wait and console launches are built from.
#include "app/ShellVerb.h"
#include "classlib/AnsiString.h"

// The command line of a program started by its name: the file name, one
// blank and the parameters as typed, so with no parameters it ends with the
// blank. A file name with a blank is put in double quotes unless the user
// already quoted it, so the system, or the command interpreter, cannot take
// a shorter name ("C:\Program" for "C:\Program Files\...") for the program.
AnsiString LaunchCommandLine(const AnsiString& FileName, const AnsiString& Params);

// The batch template with every "%" byte replaced by the command text; every
// other byte is copied as it is. The command text itself is not scanned, so a
// "%" inside it stays single.
AnsiString MakeBatchText(const AnsiString& Template, const AnsiString& Command);

// The folder that a shell start names. An empty working directory leaves a
// started program this process's current directory, which an elevated
// process does not inherit (it would start in the system folder): an
// elevated start names the current directory instead.
AnsiString LaunchDirectory(const AnsiString& WorkingDir, TShellVerb Verb,
                           const AnsiString& CurrentDir);
