#include "app/LaunchText.h"

AnsiString CommandText(const AnsiString& FileName, const AnsiString& Params) {
    return FileName + " " + Params;
}

AnsiString WaitCommandLine(const AnsiString& FileName, const AnsiString& Params) {
    // No file name can hold a double quote: one there means the user quoted.
    const bool needsQuotes =
        FileName.find_first_of(" \t") != AnsiString::npos && FileName.find('"') == AnsiString::npos;
    return CommandText(needsQuotes ? "\"" + FileName + "\"" : FileName, Params);
}

AnsiString MakeBatchText(const AnsiString& Template, const AnsiString& Command) {
    AnsiString text;
    text.reserve(Template.size() + Command.size());
    for (char byte : Template) {
        if (byte == '%')
            text += Command;
        else
            text += byte;
    }
    return text;
}
