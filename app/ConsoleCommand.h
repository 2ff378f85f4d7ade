#pragma once
// What console mode's batch file says in place of its template's "%", and
// where it is written.
//
// cmd reads a batch file's bytes in the console's code page, not as UTF-8,
// so a command with characters outside ASCII would start the wrong file. A
// console that this process starts inherits its environment, which is
// Unicode: such a command goes into a variable that the process sets before
// the shell starts the batch file, and the batch line only names the
// variable.
//
// An elevated console is made by the system with a fresh environment, in the
// system folder, whatever folder it is given: its batch file changes to the
// program's folder itself. A command outside ASCII is read in UTF-8 (cmd
// reads each line when it comes to it, in the code page of that moment) into
// the variable, and the console goes back to its own code page before the
// program starts, so a program that prints in that code page reads well.
#include "app/ShellVerb.h"
#include "classlib/AnsiString.h"

#include <functional>

// The variable that carries a command with characters outside ASCII.
extern const char kConsoleCommandVariable[];

// True when the command has a byte outside ASCII.
bool IsOutsideAscii(const AnsiString& command);

// True when the command goes to the console through the variable that this
// process sets: a command outside ASCII in a console that inherits this
// process's environment.
bool NeedsCommandVariable(const AnsiString& command, TShellVerb verb);

// What the program asks of the console: the program's name as typed, the
// parameters as typed (cmd expands a "%VAR%" in them), and the verb.
struct TConsoleRequest {
    AnsiString FileName;
    AnsiString Params;
    TShellVerb Verb = TShellVerb::Open;
};

// The command that the process puts into the variable when
// NeedsCommandVariable says so: the program's name quoted as cmd needs it,
// one blank, the parameters (for a shell name: start "" "<name>", one blank,
// the parameters). cmd does not expand what a variable holds again, so its
// "%" stay single.
AnsiString VariableCommand(const TConsoleRequest& request);

// The same text in UTF-8, from this process's code page.
using TUtf8Conversion = std::function<AnsiString(const AnsiString&)>;

// The lines, CR LF between them, that stand for the template's "%":
// - an ordinary console: the command line (the name quoted as cmd needs it,
//   its "%" doubled, one blank, the parameters; a name that only the shell
//   knows, "shell:AppsFolder\<id>", goes to start "" "<name>"), or, outside
//   ASCII, the variable's name between "%";
// - an elevated console: "cd /d" to the program's folder when the name has
//   one (a shell name has none), then the command line; outside ASCII, the
//   console's code page is kept, the console switched to UTF-8, the folder
//   and the command read in UTF-8, the code page put back and the variable
//   run.
AnsiString BatchLines(const TConsoleRequest& request, const TUtf8Conversion& toUtf8);

// The folder that the batch file is written to, ending with a backslash: for
// an ordinary console "Temp\" beside the executable `exeName`; for an
// elevated one the user's own temporary folder `userTemp`, where no other
// user can rewrite the file while the elevation prompt waits.
AnsiString BatchFolder(TShellVerb verb, const AnsiString& exeName, const AnsiString& userTemp);
