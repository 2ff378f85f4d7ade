/*
 * Replaces a file by writing the new bytes to a temporary file beside it and renaming that over
 * the old one. MayReplace first refuses unsuitable targets and yields the permission bits for the
 * new file. Mode, bytes, fsync and close must all succeed before the rename, so that the name
 * never moves to unwritten data. Keep comes last: on an earlier return TempFile's destructor still
 * unlinks the temporary file.
 */
#include "xmlkit/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xmlkit {
namespace {

// Unlinks the temporary file unless it has been renamed into place.
class TempFile {
  public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (fd_ >= 0)
            close(fd_);
        if (!name_.empty() && !kept_)
            unlink(name_.c_str());
    }
    bool Create(const AnsiString& besideFile) {
        // Beside the target, because rename cannot cross file systems. mkstemp writes over the six
        // X's in place, so pattern then holds the real name.
        AnsiString pattern = besideFile + ".XXXXXX";
        fd_ = mkstemp(&pattern[0]);
        if (fd_ < 0)
            return false;
        name_ = pattern;
        return true;
    }
    int Fd() const { return fd_; }
    const AnsiString& Name() const { return name_; }
    bool Close() {
        const int fd = fd_;
        // Cleared before the close, so the destructor does not close the descriptor again even
        // when this close fails.
        fd_ = -1;
        return close(fd) == 0;
    }
    void Keep() { kept_ = true; }

  private:
    int fd_ = -1;
    AnsiString name_;
    bool kept_ = false;
};

// A folder cannot be replaced by a file, and a file that nobody may write to
// is refused even for a user whom the system would let through (root).
bool MayReplace(const AnsiString& fileName, mode_t& mode) {
    struct stat info;
    // A missing file may be created; mode then keeps the caller's 0644.
    if (stat(fileName.c_str(), &info) != 0)
        return errno == ENOENT;
    if (S_ISDIR(info.st_mode))
        return false;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(fileName.c_str(), W_OK) != 0)
        return false;
    mode = info.st_mode & 07777;
    return true;
}

bool WriteAll(int fd, const AnsiString& bytes) {
    const char* data = bytes.data();
    AnsiString::size_type left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<AnsiString::size_type>(written);
    }
    return true;
}

} // namespace

bool ReplaceFileWith(const AnsiString& fileName, const AnsiString& bytes) {
    mode_t mode = 0644;
    if (!MayReplace(fileName, mode))
        return false;
    TempFile temp;
    if (!temp.Create(fileName))
        return false;
    if (fchmod(temp.Fd(), mode) != 0 || !WriteAll(temp.Fd(), bytes) || fsync(temp.Fd()) != 0 ||
        !temp.Close())
        return false;
    if (std::rename(temp.Name().c_str(), fileName.c_str()) != 0)
        return false;
    temp.Keep();
    return true;
}

} // namespace xmlkit
