#include "app/LaunchText.h"

#include <algorithm>
#include <cctype>

namespace {

// No file name can hold a double quote: one there means the user quoted.
AnsiString QuotedWhenItHas(const AnsiString& FileName, const char* characters) {
    const bool needsQuotes = FileName.find_first_of(characters) != AnsiString::npos &&
                             FileName.find('"') == AnsiString::npos;
    return needsQuotes ? "\"" + FileName + "\"" : FileName;
}

} // namespace

AnsiString LaunchCommandLine(const AnsiString& FileName, const AnsiString& Params) {
    return QuotedWhenItHas(FileName, " \t") + " " + Params;
}

AnsiString BatchProgramName(const AnsiString& FileName, bool DoublePercents) {
    const AnsiString quoted = QuotedWhenItHas(FileName, " \t&()[]{}^=;!'+,`~");
    return DoublePercents ? DoubledPercents(quoted) : quoted;
}

AnsiString DoubledPercents(const AnsiString& Text) {
    AnsiString doubled;
    doubled.reserve(Text.size());
    for (char c : Text) {
        doubled += c;
        if (c == '%')
            doubled += c;
    }
    return doubled;
}

bool IsShellName(const AnsiString& FileName) {
    static const AnsiString prefix = "shell:";
    if (FileName.size() <= prefix.size() || FileName.find('"') != AnsiString::npos)
        return false;
    return std::equal(prefix.begin(), prefix.end(), FileName.begin(), [](char p, char c) {
        return p == static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
}

bool WaitsThroughShell(const AnsiString& FileName, TShellVerb Verb) {
    return Verb == TShellVerb::RunAs || IsShellName(FileName);
}

AnsiString ProgramFolder(const AnsiString& FileName) {
    if (IsShellName(FileName))
        return AnsiString();
    const AnsiString::size_type end = FileName.find_last_of("\\:");
    AnsiString folder = end == AnsiString::npos ? AnsiString() : FileName.substr(0, end + 1);
    folder.erase(std::remove(folder.begin(), folder.end(), '"'), folder.end());
    return folder;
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
