/*
 * Moves bytes through one stream interface, backed by a module's resource or by a disk file. Read
 * and Write may move fewer bytes than asked; ReadBuffer and WriteBuffer call them and turn a short
 * count into an Exception. The resource stream copies from memory that is already mapped, while
 * the file stream loops over system calls.
 */
#include "classlib/Classes.h"

#include "classlib/Exception.h"

#include <algorithm>
#include <cstring>

TStream::~TStream() = default;

void TStream::ReadBuffer(void* buffer, std::size_t count) {
    if (Read(buffer, count) != count)
        throw Exception("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
    if (Write(buffer, count) != count)
        throw Exception("Stream write error");
}

TResourceStream::TResourceStream(HINSTANCE instance, const AnsiString& name, LPCSTR type) {
    HRSRC info = FindResourceA(instance, name.c_str(), type);
    HGLOBAL data = info ? LoadResource(instance, info) : nullptr;
    FData = data ? static_cast<const char*>(LockResource(data)) : nullptr;
    // A failed find, load or lock each leaves FData null, so one test covers all three.
    if (!FData)
        throw Exception("Resource " + name + " not found");
    FSize = SizeofResource(instance, info);
}

std::size_t TResourceStream::Read(void* buffer, std::size_t count) {
    // FPosition never passes FSize, so the subtraction cannot wrap. With 10 bytes, position 8 and
    // a count of 5, 2 bytes are copied; at the end the result is 0.
    const std::size_t available = std::min(count, FSize - FPosition);
    std::memcpy(buffer, FData + FPosition, available);
    FPosition += available;
    return available;
}

std::size_t TResourceStream::Write(const void*, std::size_t) {
    throw Exception("Can't write to a read-only resource stream");
}

TFileStream::TFileStream(const AnsiString& fileName, unsigned mode) : FFileName(fileName) {
    const bool create = mode == fmCreate;
    FFile.Reset(CreateFileA(fileName.c_str(), create ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                            FILE_SHARE_READ, nullptr, create ? CREATE_ALWAYS : OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!FFile)
        throw Exception((create ? "Cannot create file \"" : "Cannot open file \"") + fileName +
                        "\"");
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
    std::size_t total = 0;
    while (total < count) {
        // ReadFile moves at most a DWORD's worth at a time.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - total, 1u << 30));
        DWORD got = 0;
        // A failed call and the end of the file both stop the loop; the caller sees only a smaller
        // total.
        if (!ReadFile(FFile.Get(), static_cast<char*>(buffer) + total, chunk, &got, nullptr) ||
            got == 0)
            break;
        total += got;
    }
    return total;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
    std::size_t total = 0;
    while (total < count) {
        // Pieces of at most 1 GiB keep the cast to DWORD lossless where size_t has 64 bits.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - total, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(FFile.Get(), static_cast<const char*>(buffer) + total, chunk, &written,
                       nullptr) ||
            written == 0)
            break;
        total += written;
    }
    return total;
}

std::uint64_t TFileStream::Size() const {
    LARGE_INTEGER size{};
    // A failed query gives 0, the same as an empty file.
    return GetFileSizeEx(FFile.Get(), &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}
