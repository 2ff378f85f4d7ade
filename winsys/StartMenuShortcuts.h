#pragma once
// The shortcuts of the Start menu's programs folders, each with what its
// shell link holds, read once so that a keystroke never opens a file.
// Portable declarations: the program's rules over these records are
// unit-tested everywhere.
#include <string>
#include <vector>

// A shortcut file: a shell link (.lnk), an Internet shortcut (.url) or an
// application reference (.appref-ms).
struct TShortcutFile {
    std::wstring Path;
    // The name that the shell shows when the folder gives the file another
    // (Windows' own shortcuts, named in the user's language by the folder's
    // desktop.ini); empty when the shell shows the file's name.
    std::wstring ShownName;
    bool IsShellLink = false;
    // What a shell link holds; empty for the other kinds.
    std::wstring Target; // the target's file-system path; empty when it has none
    bool TargetIsFolder = false;
    std::wstring Arguments;
    std::wstring WorkingDir;
    bool Advertised = false;          // installer-advertised: only the shell can start it
    bool RunsAsAdministrator = false; // marked to run elevated
};

// Which Start menu: the user's own, or the one of all users.
enum class TStartMenu { User, AllUsers };

// The programs folder of that Start menu; empty when it has none.
std::wstring StartMenuFolder(TStartMenu menu);

// The shortcut files in `folder` and every folder below it, shell links
// read, each with the name that the shell shows. A file or folder that
// cannot be read is skipped. COM must be
// initialised on the calling thread.
std::vector<TShortcutFile> ListShortcuts(const std::wstring& folder);
