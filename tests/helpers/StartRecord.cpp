#include "StartRecord.h"

#include <windows.h>

#include <cstdio>

std::string recordPath(const char* variable, const char* fallbackName) {
    char buffer[MAX_PATH * 4];
    DWORD length = GetEnvironmentVariableA(variable, buffer, sizeof buffer);
    if (length > 0 && length < sizeof buffer)
        return std::string(buffer, length);
    length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    std::string path(buffer, length);
    return path.substr(0, path.find_last_of("\\/") + 1) + fallbackName;
}

namespace {

std::string currentDirectory() {
    char buffer[MAX_PATH * 4];
    DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    return std::string(buffer, length < sizeof buffer ? length : 0);
}

} // namespace

std::string startRecord(int argc, char** argv) {
    std::string text = "pid=" + std::to_string(GetCurrentProcessId()) + "\n";
    text += "cmdline=" + std::string(GetCommandLineA()) + "\n";
    text += "argc=" + std::to_string(argc) + "\n";
    for (int i = 0; i < argc; ++i)
        text += "argv[" + std::to_string(i) + "]=" + argv[i] + "\n";
    text += "cwd=" + currentDirectory() + "\n";
    return text;
}

bool writeRecord(const std::string& path, const std::string& text) {
    std::string side = path + ".part";
    FILE* file = std::fopen(side.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fclose(file) == 0 && written;
    return written && MoveFileExA(side.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}
