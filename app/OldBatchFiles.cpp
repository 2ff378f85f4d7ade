#include "app/OldBatchFiles.h"

#include <windows.h>

#include <cctype>

namespace {

// One day in the file system's units of 100 nanoseconds.
constexpr ULONGLONG kOneDay = 24ULL * 60 * 60 * 10000000;

ULONGLONG AsNumber(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool EqualsIgnoringCase(const AnsiString& text, AnsiString::size_type at, const char* word) {
    for (; *word; ++word, ++at)
        if (at >= text.size() || std::tolower(static_cast<unsigned char>(text[at])) != *word)
            return false;
    return true;
}

// Closes a FindFirstFile search.
class TFileSearch {
  public:
    TFileSearch(const AnsiString& pattern, WIN32_FIND_DATAA& entry)
        : FHandle(FindFirstFileA(pattern.c_str(), &entry)) {}
    TFileSearch(const TFileSearch&) = delete;
    TFileSearch& operator=(const TFileSearch&) = delete;
    ~TFileSearch() {
        if (FHandle != INVALID_HANDLE_VALUE)
            FindClose(FHandle);
    }
    bool Found() const { return FHandle != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAA& entry) { return FindNextFileA(FHandle, &entry) != FALSE; }

  private:
    HANDLE FHandle;
};

// Whether a file name is one that the program gives its batch files.
bool IsBatchFileName(const AnsiString& Name) {
    // "bat", one to four hexadecimal digits (the system's temporary-name
    // number), ".tmp.bat".
    const char kEnd[] = ".tmp.bat";
    const AnsiString::size_type endLength = sizeof kEnd - 1;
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

} // namespace

void RemoveOldBatchFiles(const AnsiString& Folder) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    WIN32_FIND_DATAA entry{};
    TFileSearch search(Folder + "bat*.tmp.bat", entry);
    if (!search.Found())
        return;
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY || !IsBatchFileName(entry.cFileName))
            continue;
        if (AsNumber(entry.ftLastWriteTime) + kOneDay < AsNumber(now))
            DeleteFileA((Folder + entry.cFileName).c_str()); // in use: it stays
    } while (search.Next(entry));
}
