#include "app/LaunchText.h"

AnsiString LaunchCommandLine(const AnsiString& FileName, const AnsiString& Params) {
    // No file name can hold a double quote: one there means the user quoted.
    const bool needsQuotes =
        FileName.find_first_of(" \t") != AnsiString::npos && FileName.find('"') == AnsiString::npos;
    return (needsQuotes ? "\"" + FileName + "\"" : FileName) + " " + Params;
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

AnsiString LaunchDirectory(const AnsiString& WorkingDir, TShellVerb Verb,
                           const AnsiString& CurrentDir) {
    if (WorkingDir.empty() && Verb == TShellVerb::RunAs)
        return CurrentDir;
    return WorkingDir;
}
