#pragma once
// The places of programs offered by name as the end-to-end tests fill them:
// the Start menus' folders, shell links saved into them, a folder removed
// with all it holds, and the PATH of the program started. Every 8-bit text
// is UTF-8, the tests' own code page.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace ui {

// The path of a known folder (FOLDERID_Programs, FOLDERID_CommonPrograms).
std::string knownFolderPath(REFKNOWNFOLDERID id);

// A shell link saved at `path`. COM must be initialised on the thread.
void makeShortcut(const std::string& path, const std::string& target,
                  const std::string& arguments = "", const std::string& workingDir = "");

// Removes a folder with everything below it.
void removeTree(const std::string& folder);

// The started program's environment: `folder` first on this process's PATH,
// and the program extensions in PATHEXT.
std::vector<std::string> pathFirstEnvironment(const std::string& folder);

} // namespace ui
