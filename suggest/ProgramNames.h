#pragma once
// The programs that the program field offers by name: what each kind of
// source shows as a row, what a typed word may also match (the target's file
// name), and what taking the row puts into the fields. Uninstallers are left
// out and each name is offered once. Portable.
#include "suggest/SuggestionRank.h"
#include "winsys/AppPaths.h"
#include "winsys/PackagedApps.h"
#include "winsys/StartMenuShortcuts.h"

#include <functional>
#include <string>
#include <vector>

// Where a program was found; of two programs with one name, the source that
// comes first here is kept.
enum class TProgramSource { UserStartMenu, AllUsersStartMenu, AppPaths, Path, PackagedApps };

// What taking a program's row puts into the fields.
struct TProgramFill {
    std::wstring Program;
    // Also the parameters and the working directory (an empty value empties
    // its field); otherwise both keep what they hold.
    bool FillsAll = false;
    std::wstring Parameters;
    std::wstring WorkingDir;
};

struct TProgram {
    TProgramSource Source;
    std::wstring Name;       // the row's text
    std::wstring TargetName; // the target's file name without extension; may be empty
    TProgramFill Fill;
    // Another name that typed words may match as they match the target's
    // file name (the shortcut's own file name when the Start menu shows
    // another); empty when none.
    std::wstring AltName = {};
    // The shortcut file that it was found as, whose icon its row shows;
    // empty for the other sources.
    std::wstring Shortcut = {};
};

TProgram ShortcutProgram(TProgramSource menu, const TShortcutFile& shortcut);
TProgram AppPathProgram(const TAppPath& appPath);
TProgram PathProgram(const std::wstring& path);
TProgram PackagedProgram(const TPackagedApp& app);

// The programs as the list offers them, in name order, with their texts as
// the matching reads them (split into words and folded, once, when the
// programs arrive) at the same positions.
struct TProgramList {
    std::vector<TProgram> Programs;
    std::vector<TProgramTexts> Texts;
};

// Turns a text into its lower case (the system's, every script; one code
// unit for one); the accents come off after it.
using TFold = std::function<std::wstring(const std::wstring&)>;

// The programs found, in the order of their sources, as the list offers
// them: uninstallers left out (a name that begins with "Uninstall", a target
// whose file name begins with "unins"), one program per name compared in
// lower case (the first found is kept), in the order of the folded names.
TProgramList MergePrograms(std::vector<TProgram> found, const TFold& fold);

// The file name of a path without its folder and its extension.
std::wstring BareFileName(const std::wstring& path);
