#pragma once
// The texts that the wait and console launches are built from.
#include "classlib/AnsiString.h"

// The file name, one blank and the parameters, exactly as typed: the file name
// is not quoted, and with no parameters the text ends with the blank.
AnsiString CommandText(const AnsiString& FileName, const AnsiString& Params);

// The command line of a waited-for program: as CommandText, except that a
// file name with a blank is put in double quotes unless the user already
// quoted it, so the system cannot take a shorter name ("C:\Program.exe" for
// "C:\Program Files\...") for the program.
AnsiString WaitCommandLine(const AnsiString& FileName, const AnsiString& Params);

// The batch template with every "%" byte replaced by the command text; every
// other byte is copied as it is. The command text itself is not scanned, so a
// "%" inside it stays single.
AnsiString MakeBatchText(const AnsiString& Template, const AnsiString& Command);
