/*
 * Gives a test a directory of its own under the system's temporary directory, along with helpers
 * that work on exact file bytes. The constructor creates the directory and stores its path in
 * path_, which Path and Entries build on and the destructor deletes. The read and write helpers
 * record a test failure and carry on, so a test keeps running after one.
 */
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

// The clock value tells processes apart and the counter tells folders within one process apart.
// create_directory returns false without an error when the directory already exists, so the loop
// then tries the next number; a real error ends it with an exception.
TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (;;) {
        std::ostringstream name;
        name << "tovarun-unit-" << stamp << '-' << counter++;
        const fs::path candidate = fs::temp_directory_path() / name.str();
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            path_ = candidate.string();
            return;
        }
        if (error)
            throw std::runtime_error("cannot create a temp folder: " + error.message());
    }
}

// Windows refuses to delete a read-only file, so the mark is taken off every file before the tree
// is removed.
TempFolder::~TempFolder() {
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(path_, error)) {
        if (entry.is_regular_file(error))
            SetReadOnly(entry.path().string(), false);
    }
    fs::remove_all(path_, error);
}

std::string TempFolder::Path(const std::string& name) const {
    return (fs::path(path_) / name).string();
}

std::vector<std::string> TempFolder::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Binary mode keeps CR LF from being translated on Windows. A file that can't be opened gives an
// empty string besides the failure.
std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        ADD_FAILURE() << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

// On Windows just the read-only bit changes and a path without attributes is passed over;
// elsewhere the whole mode is replaced.
void SetReadOnly(const std::string& path, bool readOnly) {
#ifdef _WIN32
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    attributes = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY)
                          : (attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    SetFileAttributesA(path.c_str(), attributes);
#else
    chmod(path.c_str(), readOnly ? 0444 : 0644);
#endif
}

// The parent must exist, since one level is made; an existing directory is accepted.
void MakeFolder(const std::string& path) {
    fs::create_directory(path);
}
