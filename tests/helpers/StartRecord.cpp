/*
 * Gathers how the process was started and saves it as text. startRecord takes the ANSI view first,
 * then appends the wide view from wideRecord, converted to UTF-8. recordPath picks the destination
 * and writeRecord puts the finished text there; the caller joins these steps.
 */
#include "StartRecord.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>

std::string recordPath(const char* variable, const char* fallbackName) {
    char buffer[MAX_PATH * 4];
    DWORD length = GetEnvironmentVariableA(variable, buffer, sizeof buffer);
    // Zero means unset or empty, and a length beyond the buffer is the size needed; both lead to
    // the fallback.
    if (length > 0 && length < sizeof buffer)
        return std::string(buffer, length);
    length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    std::string path(buffer, length);
    // Without a separator, npos + 1 wraps to 0, leaving the fallback name alone.
    return path.substr(0, path.find_last_of("\\/") + 1) + fallbackName;
}

namespace {

std::string currentDirectory() {
    char buffer[MAX_PATH * 4];
    DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    return std::string(buffer, length < sizeof buffer ? length : 0);
}

std::string utf8(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The length includes the ending zero: 1 is an empty text, 0 a failure.
    if (length <= 1)
        return std::string();
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &bytes[0], length, nullptr, nullptr);
    bytes.resize(static_cast<size_t>(length - 1));
    return bytes;
}

// The wide forms: a name in any script, whatever this program's code page.
std::string wideRecord() {
    std::string text = "wcmdline=" + utf8(GetCommandLineW()) + "\n";
    int count = 0;
    if (LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            text += "wargv[" + std::to_string(i) + "]=" + utf8(arguments[i]) + "\n";
        // The array and its strings are one block, freed by a single call.
        LocalFree(arguments);
    }
    std::wstring directory(32768, L'\0');
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), &directory[0]);
    // A result not below the buffer size means the path did not fit, and is recorded as empty.
    directory.resize(length < directory.size() ? length : 0);
    return text + "wcwd=" + utf8(directory.c_str()) + "\n";
}

} // namespace

std::string startRecord(int argc, char** argv) {
    std::string text = "pid=" + std::to_string(GetCurrentProcessId()) + "\n";
    text += "cmdline=" + std::string(GetCommandLineA()) + "\n";
    text += "argc=" + std::to_string(argc) + "\n";
    for (int i = 0; i < argc; ++i)
        text += "argv[" + std::to_string(i) + "]=" + argv[i] + "\n";
    text += "cwd=" + currentDirectory() + "\n";
    return text + wideRecord();
}

bool writeRecord(const std::string& path, const std::string& text) {
    std::string side = path + ".part";
    FILE* file = std::fopen(side.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first so that it runs even after a short write; its own result counts because
    // buffered bytes may fail only then. The file must be closed before the move.
    written = std::fclose(file) == 0 && written;
    return written && MoveFileExA(side.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}
