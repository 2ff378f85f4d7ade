#pragma once
// The files of a drop from Explorer (WM_DROPFILES), read in their wide form so
// that any name survives, and released when the holder goes.
#include <string>

#include <windows.h>

#include <shellapi.h>

class TDroppedFiles {
  public:
    explicit TDroppedFiles(HDROP drop) : FDrop(drop) {}
    TDroppedFiles(const TDroppedFiles&) = delete;
    TDroppedFiles& operator=(const TDroppedFiles&) = delete;
    ~TDroppedFiles();

    int Count() const;
    // The full path of file `index` in the program's 8-bit text (the process
    // code page).
    std::string Name(int index) const;
    // Where the files were dropped, in client coordinates of the window that
    // received them.
    POINT Point() const;

  private:
    HDROP FDrop;
};
