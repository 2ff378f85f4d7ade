#pragma once
// How console mode's command reaches the command interpreter. cmd reads a
// batch file's bytes in the console's code page, not as UTF-8, so a command
// with characters outside ASCII would start the wrong file. The environment
// is Unicode: such a command goes into a variable that the process sets
// before the shell starts the batch file (the console inherits it), and the
// batch line only names the variable.
#include "classlib/AnsiString.h"

// The variable that carries a command with characters outside ASCII.
extern const char kConsoleCommandVariable[];

// True when the command has a byte outside ASCII.
bool NeedsCommandVariable(const AnsiString& command);

// What the batch line holds: the command itself when it is plain ASCII (the
// batch file is then exactly as it always was), else "%" the variable's name
// "%", which cmd replaces by the whole command.
AnsiString BatchLineCommand(const AnsiString& command);
