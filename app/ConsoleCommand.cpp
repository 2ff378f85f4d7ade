#include "app/ConsoleCommand.h"

#include <algorithm>

const char kConsoleCommandVariable[] = "TOVARUN_COMMAND";

bool NeedsCommandVariable(const AnsiString& command) {
    return std::any_of(command.begin(), command.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

AnsiString BatchLineCommand(const AnsiString& command) {
    if (!NeedsCommandVariable(command))
        return command;
    return AnsiString("%") + kConsoleCommandVariable + "%";
}
