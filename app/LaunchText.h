#pragma once
// The texts and choices that the wait and console launches are built from.
#include "app/ShellVerb.h"
#include "classlib/AnsiString.h"

// The command line of a program started by its name: the file name, one
// blank and the parameters as typed, so with no parameters it ends with the
// blank. A file name with a blank is put in double quotes unless the user
// already quoted it, so the system cannot take a shorter name ("C:\Program"
// for "C:\Program Files\...") for the program. (A batch file needs more:
// see BatchProgramName.)
AnsiString LaunchCommandLine(const AnsiString& FileName, const AnsiString& Params);

// A program name as the command interpreter must read it from a batch file.
// It is put in double quotes, unless the user already quoted it, when cmd
// would split it or read a character of its own in it: a blank, a tab or any
// of &()[]{}^=;!'+,`~ ("C:\R&D\tool.exe" would run "C:\R"). With
// `DoublePercents`, every "%" is doubled too, since a batch file expands "%"
// even inside quotes; a name that cmd takes from a variable is not expanded
// again and keeps its "%".
AnsiString BatchProgramName(const AnsiString& FileName, bool DoublePercents);

// The text with every "%" doubled, so that a batch file reads it as it is.
AnsiString DoubledPercents(const AnsiString& Text);

// True for a name in the shell's own form, "shell:" and what follows
// ("shell:AppsFolder\<id>" names a packaged app): no file has such a name,
// and only the shell can start it. A name with a double quote is none: the
// user quoted something else.
bool IsShellName(const AnsiString& FileName);

// True when wait mode leaves the start to the shell from the outset: an
// elevated start (only the shell can ask for elevation), or a shell name.
bool WaitsThroughShell(const AnsiString& FileName, TShellVerb Verb);

// The folder of the program that a file name names: up to and including its
// last backslash or colon, without the user's quotes (no folder name can hold
// one); empty when the name has no folder part, and for a shell name, which
// names no file.
AnsiString ProgramFolder(const AnsiString& FileName);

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
