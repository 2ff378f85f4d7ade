#include "app/ConsoleCommand.h"

#include <algorithm>

const char kConsoleCommandVariable[] = "TOVARUN_COMMAND";
const char kUtf8CodePageLine[] = "chcp 65001 >nul";

bool IsOutsideAscii(const AnsiString& command) {
    return std::any_of(command.begin(), command.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool NeedsCommandVariable(const AnsiString& command, TShellVerb verb) {
    return verb == TShellVerb::Open && IsOutsideAscii(command);
}

AnsiString BatchLineCommand(const AnsiString& command, TShellVerb verb,
                            const AnsiString& utf8Command) {
    if (!IsOutsideAscii(command))
        return command;
    if (NeedsCommandVariable(command, verb))
        return AnsiString("%") + kConsoleCommandVariable + "%";
    return AnsiString(kUtf8CodePageLine) + "\r\n" + utf8Command;
}
