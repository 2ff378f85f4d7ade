#include "xmlkit/FileReplace.h"

#include "xmlkit/ReplaceRetry.h"

#include <windows.h>

#include <vector>

namespace xmlkit {
namespace {

// Deletes the temporary file unless it has been moved into place.
class TempFile {
  public:
    explicit TempFile(const AnsiString& name) : name_(name) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (!kept_)
            DeleteFileA(name_.c_str());
    }
    const char* Name() const { return name_.c_str(); }
    void Keep() { kept_ = true; }

  private:
    AnsiString name_;
    bool kept_ = false;
};

class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }
    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    // CloseHandle can report a failed write-back; the caller needs to know.
    bool Close() {
        const bool closed = !IsValid() || CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE handle_;
};

AnsiString FolderOf(const AnsiString& fileName) {
    const AnsiString::size_type slash = fileName.find_last_of("\\/:");
    if (slash == AnsiString::npos)
        return ".";
    return fileName.substr(0, slash + 1);
}

// A folder cannot be replaced by a file, and the read-only attribute must
// refuse the save even where the file system would let the replace through.
bool MayReplace(const AnsiString& fileName) {
    const DWORD attributes = GetFileAttributesA(fileName.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

bool WriteAll(HANDLE file, const AnsiString& bytes) {
    const char* data = bytes.data();
    AnsiString::size_type left = bytes.size();
    while (left > 0) {
        const DWORD chunk = left > 0x10000000 ? 0x10000000 : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// One try to move the new file over the old one. The system refuses it with
// a sharing violation or access denied while another process holds the old
// file without delete sharing, or has it marked for deletion: both pass.
ReplaceAttempt MoveIntoPlace(const char* tempName, const AnsiString& fileName) {
    if (MoveFileExA(tempName, fileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return ReplaceAttempt::Done;
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED
               ? ReplaceAttempt::Busy
               : ReplaceAttempt::Failed;
}

// A new temporary file beside `fileName`, named by the system's rule; false
// when none could be made. Through the wide call: the 8-bit one hands back
// at most MAX_PATH bytes, and in the UTF-8 code page a folder of fewer than
// MAX_PATH characters can take more bytes than that, so its name would come
// back cut short and unterminated.
bool MakeTempFileBeside(const AnsiString& fileName, AnsiString& tempName) {
    const AnsiString folder = FolderOf(fileName);
    const int folderLength = MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, nullptr, 0);
    if (folderLength <= 0)
        return false;
    std::vector<wchar_t> wideFolder(static_cast<size_t>(folderLength));
    MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, wideFolder.data(), folderLength);
    wchar_t wideName[MAX_PATH];
    if (GetTempFileNameW(wideFolder.data(), L"tvr", 0, wideName) == 0)
        return false;
    const int nameBytes =
        WideCharToMultiByte(CP_ACP, 0, wideName, -1, nullptr, 0, nullptr, nullptr);
    if (nameBytes <= 0) {
        DeleteFileW(wideName);
        return false;
    }
    std::vector<char> name(static_cast<size_t>(nameBytes));
    WideCharToMultiByte(CP_ACP, 0, wideName, -1, name.data(), nameBytes, nullptr, nullptr);
    tempName = name.data();
    return true;
}

} // namespace

bool ReplaceFileWith(const AnsiString& fileName, const AnsiString& bytes) {
    if (!MayReplace(fileName))
        return false;
    AnsiString tempName;
    if (!MakeTempFileBeside(fileName, tempName))
        return false;
    TempFile temp(tempName);
    FileHandle file(CreateFileA(temp.Name(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid() || !WriteAll(file.Get(), bytes) || !FlushFileBuffers(file.Get()) ||
        !file.Close())
        return false;
    // A read-only file was refused above, at once: only a busy one is waited for.
    if (!ReplaceWhenFree([&] { return MoveIntoPlace(temp.Name(), fileName); },
                         [](unsigned milliseconds) { Sleep(milliseconds); }))
        return false;
    temp.Keep();
    return true;
}

} // namespace xmlkit
