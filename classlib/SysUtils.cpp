/*
 * Cuts paths as plain text, while existence is asked of the file system.
 */
#include "classlib/SysUtils.h"

#include <windows.h>

AnsiString ExtractFilePath(const AnsiString& fileName) {
    // "C:\a\b.txt" gives "C:\a\", and "C:b.txt" gives "C:".
    const AnsiString::size_type end = fileName.find_last_of("\\:");
    return end == AnsiString::npos ? AnsiString() : fileName.substr(0, end + 1);
}

bool FileExists(const AnsiString& fileName) {
    const DWORD attributes = GetFileAttributesA(fileName.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
