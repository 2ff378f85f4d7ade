#pragma once
// A fresh, empty folder for one test, removed with everything in it afterwards.
#include <string>
#include <vector>

class TempFolder {
  public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    // Full path of name inside the folder.
    std::string Path(const std::string& name) const;
    // Names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const;

  private:
    std::string path_;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Sets or clears the read-only state the way the platform's own tools do.
void SetReadOnly(const std::string& path, bool readOnly);
void MakeFolder(const std::string& path);
