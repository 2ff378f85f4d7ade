/*
 * Wraps system calls, with WideText converting on the way in and NarrowText on the way out. The
 * calls that return a text run through GrowingBufferText, which repeats them with a larger buffer
 * until the text fits.
 */
#include "winsys/WidePaths.h"

#include "winsys/WideText.h"

#include <windows.h>

std::string ExpandEnvironmentText(const std::string& text) {
    const std::wstring source = WideText(text);
    std::wstring expanded;
    const bool done = GrowingBufferText(
        [&source](wchar_t* buffer, DWORD size) {
            return ExpandEnvironmentStringsW(source.c_str(), buffer, size);
        },
        expanded);
    return done ? NarrowText(expanded) : text;
}

std::string CurrentDirectoryPath() {
    std::wstring directory;
    const bool done = GrowingBufferText(
        [](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); }, directory);
    return done ? NarrowText(directory) : std::string();
}

// The directory belongs to the whole process, so relative paths used by other threads change with
// it.
bool ChangeCurrentDirectory(const std::string& path) {
    return SetCurrentDirectoryW(WideText(path).c_str()) != FALSE;
}

bool DeleteFileNamed(const std::string& path) {
    return DeleteFileW(WideText(path).c_str()) != FALSE;
}
