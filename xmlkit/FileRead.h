#pragma once
// Reading a document file whole.
#include "classlib/AnsiString.h"

#include <cstddef>
#include <memory>

namespace xmlkit {

// A file's bytes; the buffer is not cleared before the read fills it.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

// Reads the whole file with one read, other readers and writers allowed, and
// on Windows a replace of the file too. False when it
// cannot be opened, its size cannot be told, it is empty, or less comes back
// than its size.
bool ReadWholeFile(const AnsiString& fileName, FileBytes& bytes);

} // namespace xmlkit
