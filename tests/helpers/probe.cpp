// probe.exe: writes how it was started into a small text file, then exits 0.
//
// The record goes to the path in the environment variable TOVARUN_PROBE_OUT,
// or to probe.txt beside the probe when that is unset. It is written to a
// side file first and moved into place, so a reader never sees half of it.
//
// Record format, one item a line:
//   cmdline=<the full command line>
//   argc=<number of arguments, the program's own name included>
//   argv[<i>]=<argument i, as the C runtime split it>
//   cwd=<the current directory>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string recordPath() {
    char buffer[MAX_PATH * 4];
    DWORD length = GetEnvironmentVariableA("TOVARUN_PROBE_OUT", buffer, sizeof buffer);
    if (length > 0 && length < sizeof buffer)
        return std::string(buffer, length);
    length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    std::string path(buffer, length);
    return path.substr(0, path.find_last_of("\\/") + 1) + "probe.txt";
}

std::string currentDirectory() {
    char buffer[MAX_PATH * 4];
    DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    return std::string(buffer, length < sizeof buffer ? length : 0);
}

std::string record(int argc, char** argv) {
    std::string text = "cmdline=" + std::string(GetCommandLineA()) + "\n";
    text += "argc=" + std::to_string(argc) + "\n";
    for (int i = 0; i < argc; ++i)
        text += "argv[" + std::to_string(i) + "]=" + argv[i] + "\n";
    text += "cwd=" + currentDirectory() + "\n";
    return text;
}

bool writeWhole(const std::string& path, const std::string& text) {
    std::string side = path + ".part";
    FILE* file = std::fopen(side.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fclose(file) == 0 && written;
    return written && MoveFileExA(side.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

} // namespace

int main(int argc, char** argv) {
    return writeWhole(recordPath(), record(argc, argv)) ? 0 : 1;
}
