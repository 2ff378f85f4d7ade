/*
 * Picks from a folder's entries the batch files that may go, without deleting anything itself.
 * Entries pass the cheap tests first, name shape and age; the survivors are then compared with the
 * running command lines, and a name found in one of them is taken off the list.
 */
#include "app/BatchFileSweep.h"

#include <algorithm>
#include <cctype>

namespace {

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Lowers the text but not `word`, which must therefore be given in lower case.
bool EqualsIgnoringCase(const AnsiString& text, AnsiString::size_type at, const char* word) {
    for (; *word; ++word, ++at)
        if (at >= text.size() || Lower(text[at]) != *word)
            return false;
    return true;
}

bool IsOldEnough(const TBatchFolderEntry& entry, std::uint64_t now) {
    // The times are unsigned: without the first test, a file stamped later than `now` would wrap
    // to a huge age and count as old.
    return entry.LastWrite < now && now - entry.LastWrite > kBatchFileAge;
}

} // namespace

bool IsBatchFileName(const AnsiString& Name) {
    const char kEnd[] = ".tmp.bat";
    const AnsiString::size_type endLength = sizeof kEnd - 1;
    // Twelve to fifteen characters: "bat1F.tmp.bat" has 13, which leaves positions 3 and 4 for the
    // digit test. The lower bound also keeps the subtractions below from wrapping.
    if (Name.size() < 3 + 1 + endLength || Name.size() > 3 + 4 + endLength)
        return false;
    if (!EqualsIgnoringCase(Name, 0, "bat") ||
        !EqualsIgnoringCase(Name, Name.size() - endLength, kEnd))
        return false;
    for (AnsiString::size_type i = 3; i < Name.size() - endLength; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(Name[i])))
            return false;
    return true;
}

bool NamesFile(const AnsiString& CommandLine, const AnsiString& Name) {
    if (Name.empty())
        return false;
    const auto equal = [](char a, char b) { return Lower(a) == Lower(b); };
    return std::search(CommandLine.begin(), CommandLine.end(), Name.begin(), Name.end(), equal) !=
           CommandLine.end();
}

std::vector<AnsiString>
BatchFilesToSweep(const std::vector<TBatchFolderEntry>& Entries, std::uint64_t Now,
                  const std::function<std::vector<AnsiString>()>& RunningCommandLines) {
    std::vector<AnsiString> old;
    for (const TBatchFolderEntry& entry : Entries)
        if (!entry.IsFolder && IsBatchFileName(entry.Name) && IsOldEnough(entry, Now))
            old.push_back(entry.Name);
    if (old.empty())
        return old;
    const std::vector<AnsiString> commandLines = RunningCommandLines();
    const auto running = [&commandLines](const AnsiString& name) {
        return std::any_of(commandLines.begin(), commandLines.end(),
                           [&name](const AnsiString& line) { return NamesFile(line, name); });
    };
    old.erase(std::remove_if(old.begin(), old.end(), running), old.end());
    return old;
}
