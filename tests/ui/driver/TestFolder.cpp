/*
 * Creates a uniquely named folder under the temporary directory, fills it with files and
 * sub-folders on request, and deletes the whole tree when the object goes. The constructor settles
 * the path, and the other methods build their full paths from it. Failures while setting up are
 * thrown as runtime_error, whereas the removal ignores them, as it runs in a destructor. Reading a
 * file back reports failure by its result instead.
 */
#include "TestFolder.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

namespace ui {

namespace {

// On success the length excludes the terminator; a buffer that is too small yields the size
// needed, so a length not below the buffer size is a failure too. The path ends with a backslash,
// which lets the constructor append a name directly.
std::string tempRoot() {
    char buffer[MAX_PATH];
    DWORD length = GetTempPathA(sizeof buffer, buffer);
    if (length == 0 || length >= sizeof buffer)
        throw std::runtime_error("GetTempPathA failed");
    return std::string(buffer, length);
}

// Depth-first removal; read-only files are made writable first.
void removeTree(const std::string& folder) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = entry.cFileName;
            // Following these two entries would recurse into the folder itself and into its
            // parent.
            if (name == "." || name == "..")
                continue;
            std::string full = folder + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(full);
            } else {
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(search, &entry));
        // The search has to be closed before the folder is removed, because its open handle would
        // keep the folder in use.
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

} // namespace

std::string toWindowsPath(const std::string& path) {
    std::string result = path;
    for (char& c : result)
        if (c == '/')
            c = '\\';
    // Looks at the original path, as the slashes in the copy are already turned: "/tmp/a.exe"
    // becomes "Z:\tmp\a.exe", while "a/b" just becomes "a\b".
    if (!path.empty() && path[0] == '/')
        result = "Z:" + result; // Wine maps the host's root to drive Z:
    return result;
}

TestFolder::TestFolder() : TestFolder(std::string()) {}

TestFolder::TestFolder(const std::string& nameEnding) {
    // The process id separates test programs running side by side, the shared counter the folders
    // within one. CreateDirectoryA fails for a name left by an earlier run, and the next attempt
    // takes the next number.
    static std::atomic<unsigned> counter{0};
    const std::string root = tempRoot();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = root + "tovarun-test-" + std::to_string(GetCurrentProcessId()) +
                                "-" + std::to_string(counter++) + nameEnding;
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a test folder under " + root);
}

TestFolder::~TestFolder() {
    removeTree(path_);
}

std::string TestFolder::copyIn(const std::string& source, const std::string& name) const {
    std::string target = file(name);
    if (!CopyFileA(toWindowsPath(source).c_str(), target.c_str(), FALSE))
        throw std::runtime_error("cannot copy " + source + " to " + target);
    return target;
}

std::string TestFolder::makeFolder(const std::string& name) const {
    std::string target = file(name);
    // Creates one level per round, parents first: for "a\b" in C:\T it makes C:\T\a, then
    // C:\T\a\b, where find returns npos and the loop ends.
    for (size_t pos = path_.size() + 1; pos != std::string::npos;) {
        pos = target.find('\\', pos + 1);
        CreateDirectoryA(target.substr(0, pos).c_str(), nullptr);
    }
    // The calls above also fail for folders that exist already, so their results are ignored and
    // the final attributes decide.
    DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw std::runtime_error("cannot create folder " + target);
    return target;
}

std::string TestFolder::writeFile(const std::string& name, const std::string& text) const {
    std::string target = file(name);
    HANDLE handle = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + target);
    DWORD written = 0;
    BOOL ok = WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(handle);
    if (!ok || written != text.size())
        throw std::runtime_error("cannot write " + target);
    return target;
}

bool readWholeFile(const std::string& path, std::string& text) {
    // Sharing write access lets the file be opened while another process still has it open for
    // writing.
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    text.clear();
    char buffer[4096];
    DWORD got = 0;
    bool ok = true;
    // A successful read of zero bytes marks the end of the file. A read that fails midway makes
    // the result false, with the part read so far left in the text.
    while ((ok = ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) && got > 0)
        text.append(buffer, got);
    CloseHandle(handle);
    return ok;
}

} // namespace ui
