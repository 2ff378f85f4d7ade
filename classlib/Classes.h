#pragma once
// Streams: the bytes of a resource of the program's own module, and a file.
#include "classlib/AnsiString.h"
#include "winsys/WinHandles.h"

#include <windows.h>

#include <cstdint>

class TStream {
  public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream();

    // Moves up to `count` bytes; the result is the number moved.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    virtual std::uint64_t Size() const = 0;

    // All `count` bytes or an Exception.
    void ReadBuffer(void* buffer, std::size_t count);
    void WriteBuffer(const void* buffer, std::size_t count);
};

// A read-only view of a resource; raises an Exception when there is none of
// that name and type.
class TResourceStream : public TStream {
  public:
    TResourceStream(HINSTANCE instance, const AnsiString& name, LPCSTR type);

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::uint64_t Size() const override { return FSize; }

  private:
    const char* FData = nullptr; // owned by the module: never freed
    std::size_t FSize = 0;
    std::size_t FPosition = 0;
};

// Opening modes of TFileStream.
enum TFileMode : unsigned {
    fmCreate = 0xFFFF,   // create the file, or empty the one that is there
    fmOpenRead = 0x0000, // open an existing file for reading
};

// A file on disk; the constructor raises an Exception when the file cannot be
// created or opened.
class TFileStream : public TStream {
  public:
    TFileStream(const AnsiString& fileName, unsigned mode);

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::uint64_t Size() const override;

  private:
    winsys::TFileHandle FFile;
    AnsiString FFileName;
};
