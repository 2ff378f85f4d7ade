#include "xmlkit/FileRead.h"

#include <windows.h>

#include <cstdint>
#include <utility>

namespace xmlkit {
namespace {

class ReadHandle {
  public:
    explicit ReadHandle(HANDLE handle) : handle_(handle) {}
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;
    ~ReadHandle() {
        if (IsValid())
            CloseHandle(handle_);
    }
    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

  private:
    HANDLE handle_;
};

} // namespace

bool ReadWholeFile(const AnsiString& fileName, FileBytes& bytes) {
    // Every kind of sharing: a copy of the program that saves meanwhile puts
    // its new file in place of this one, which needs delete sharing, and must
    // not fail for a read that happens to run at that moment.
    ReadHandle file(CreateFileA(fileName.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file.IsValid() || GetFileType(file.Get()) != FILE_TYPE_DISK ||
        !GetFileSizeEx(file.Get(), &size))
        return false;
    // One read takes at most what a DWORD counts.
    if (size.QuadPart <= 0 || static_cast<unsigned long long>(size.QuadPart) > SIZE_MAX / 2 ||
        size.QuadPart > MAXDWORD)
        return false;
    FileBytes contents;
    contents.size = static_cast<std::size_t>(size.QuadPart);
    contents.data.reset(new char[contents.size]);
    DWORD read = 0;
    if (!ReadFile(file.Get(), contents.data.get(), static_cast<DWORD>(contents.size), &read,
                  nullptr) ||
        read != contents.size)
        return false;
    bytes = std::move(contents);
    return true;
}

} // namespace xmlkit
