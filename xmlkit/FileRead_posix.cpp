/*
 * Reads a plain file whole into a fresh buffer, with the size taken from the open file, and hands
 * the buffer over only after a full read.
 */
#include "xmlkit/FileRead.h"

#include <cstdint>
#include <cstdio>
#include <sys/stat.h>
#include <utility>

namespace xmlkit {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Some systems open a folder for reading, so only a plain file has a size here.
long long SizeOf(std::FILE* file) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<long long>(info.st_size);
}

} // namespace

bool ReadWholeFile(const AnsiString& fileName, FileBytes& bytes) {
    FileHandle file(std::fopen(fileName.c_str(), "rb"));
    if (!file)
        return false;
    const long long size = SizeOf(file.get());
    // An empty file and the -1 of a failed SizeOf both end here, before a buffer is allocated.
    if (size <= 0 || static_cast<unsigned long long>(size) > SIZE_MAX / 2)
        return false;
    FileBytes contents;
    contents.size = static_cast<std::size_t>(size);
    contents.data.reset(new char[contents.size]);
    if (std::fread(contents.data.get(), 1, contents.size, file.get()) != contents.size)
        return false;
    // Moved only now, so a short read leaves the caller's bytes as they were.
    bytes = std::move(contents);
    return true;
}

} // namespace xmlkit
