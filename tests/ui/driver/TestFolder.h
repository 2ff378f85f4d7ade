// A fresh, empty folder for one test, removed with everything in it at the end.
#pragma once

#include <string>

namespace ui {

// Turns a path as the build system spells it (a host path such as
// /tmp/build/app/tovarun.exe under Wine) into one the Windows API accepts.
std::string toWindowsPath(const std::string& path);

class TestFolder {
  public:
    TestFolder();
    // A fresh folder whose own name ends with `nameEnding` (a name in another
    // script, a blank, ...).
    explicit TestFolder(const std::string& nameEnding);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Full path of the folder, without a trailing backslash.
    const std::string& path() const { return path_; }
    // Full path of `name` inside the folder.
    std::string file(const std::string& name) const { return path_ + "\\" + name; }

    // Copies `source` into the folder as `name`; returns the new full path.
    std::string copyIn(const std::string& source, const std::string& name) const;
    // Makes a sub-folder (with its parents); returns its full path.
    std::string makeFolder(const std::string& name) const;
    // Writes `text` as a file; returns its full path.
    std::string writeFile(const std::string& name, const std::string& text) const;

  private:
    std::string path_;
};

// Reads a whole file into `text`; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& text);

} // namespace ui
