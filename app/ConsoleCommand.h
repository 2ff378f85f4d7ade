#pragma once
// How console mode's command reaches the command interpreter. cmd reads a
// batch file's bytes in the console's code page, not as UTF-8, so a command
// with characters outside ASCII would start the wrong file.
//
// A console that this process starts inherits its environment, which is
// Unicode: such a command goes into a variable that the process sets before
// the shell starts the batch file, and the batch line only names the
// variable. An elevated console is made by the system with a fresh
// environment, where the variable is not: its batch file switches the
// console to UTF-8 first and holds the command itself in UTF-8 (cmd reads
// each line when it comes to it, in the code page of that moment).
#include "app/ShellVerb.h"
#include "classlib/AnsiString.h"

// The variable that carries a command with characters outside ASCII.
extern const char kConsoleCommandVariable[];

// The line that switches the console to UTF-8, output hidden.
extern const char kUtf8CodePageLine[];

// True when the command has a byte outside ASCII.
bool IsOutsideAscii(const AnsiString& command);

// True when the command goes to the console through the variable: a command
// outside ASCII in a console that inherits this process's environment.
bool NeedsCommandVariable(const AnsiString& command, TShellVerb verb);

// What stands for the template's "%": the command itself when it is plain
// ASCII (the batch file is then exactly as it always was); else, for a
// console that inherits the environment, "%" the variable's name "%", which
// cmd replaces by the whole command; else (elevated) the UTF-8 switch, CR LF
// and `utf8Command`, the same command in UTF-8.
AnsiString BatchLineCommand(const AnsiString& command, TShellVerb verb,
                            const AnsiString& utf8Command);
