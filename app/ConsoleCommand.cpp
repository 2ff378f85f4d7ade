#include "app/ConsoleCommand.h"

#include "app/LaunchText.h"

#include <algorithm>

const char kConsoleCommandVariable[] = "TOVARUN_COMMAND";

namespace {

// Where an elevated console keeps its own code page while it reads UTF-8.
const char kCodePageVariable[] = "TOVARUN_CODEPAGE";

// Keeps the console's code page: the last word of what chcp prints
// ("Active code page: 850", or "...: 850." in some languages), its "."
// dropped as a file name's extension would be.
AnsiString KeepCodePageLine() {
    return AnsiString("for /f \"tokens=*\" %%a in ('chcp') do for %%b in (%%a) do set \"") +
           kCodePageVariable + "=%%~nb\"";
}

AnsiString VariableReference(const char* name) {
    return AnsiString("%") + name + "%";
}

// The program part of the command: the name quoted as cmd needs it, or a
// name that only the shell knows handed to "start", which asks the shell for
// it. The name is whole inside the quotes (a shell name holds none), and the
// empty title before it keeps start from taking it for the window's title.
AnsiString ConsoleProgram(const AnsiString& fileName, bool doublePercents) {
    if (!IsShellName(fileName))
        return BatchProgramName(fileName, doublePercents);
    return "start \"\" \"" + (doublePercents ? DoubledPercents(fileName) : fileName) + "\"";
}

AnsiString CommandLine(const TConsoleRequest& request) {
    return ConsoleProgram(request.FileName, true) + " " + request.Params;
}

AnsiString ChangeFolderLine(const AnsiString& folder) {
    return "cd /d \"" + DoubledPercents(folder) + "\"";
}

// The command as the value of `set "NAME=..."`: the line's quotes toggle
// cmd's reading at every quote of the command, and where that leaves the
// text unquoted a caret keeps cmd's own characters from acting.
AnsiString SetValue(const AnsiString& command) {
    AnsiString value;
    bool quoted = true; // after the quote that opens `set "`
    for (char c : command) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && AnsiString("^&|<>()").find(c) != AnsiString::npos)
            value += '^';
        value += c;
    }
    return value;
}

AnsiString ElevatedLines(const TConsoleRequest& request, const TUtf8Conversion& toUtf8) {
    const AnsiString folder = ProgramFolder(request.FileName);
    const AnsiString command = CommandLine(request);
    // The folder is part of the command: an ASCII command has an ASCII folder.
    if (!IsOutsideAscii(command))
        return folder.empty() ? command : ChangeFolderLine(folder) + "\r\n" + command;
    AnsiString lines = KeepCodePageLine() + "\r\nchcp 65001 >nul\r\n";
    if (!folder.empty())
        lines += ChangeFolderLine(toUtf8(folder)) + "\r\n";
    return lines + "set \"" + kConsoleCommandVariable + "=" + SetValue(toUtf8(command)) +
           "\"\r\nchcp " + VariableReference(kCodePageVariable) + " >nul\r\n" +
           VariableReference(kConsoleCommandVariable);
}

} // namespace

bool IsOutsideAscii(const AnsiString& command) {
    return std::any_of(command.begin(), command.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool NeedsCommandVariable(const AnsiString& command, TShellVerb verb) {
    return verb == TShellVerb::Open && IsOutsideAscii(command);
}

AnsiString VariableCommand(const TConsoleRequest& request) {
    return ConsoleProgram(request.FileName, false) + " " + request.Params;
}

AnsiString BatchLines(const TConsoleRequest& request, const TUtf8Conversion& toUtf8) {
    if (request.Verb == TShellVerb::RunAs)
        return ElevatedLines(request, toUtf8);
    if (NeedsCommandVariable(VariableCommand(request), request.Verb))
        return VariableReference(kConsoleCommandVariable);
    return CommandLine(request);
}

AnsiString BatchFolder(TShellVerb verb, const AnsiString& exeName, const AnsiString& userTemp) {
    if (verb == TShellVerb::RunAs)
        return userTemp;
    return exeName.substr(0, exeName.find_last_of('\\') + 1) + "Temp\\";
}
