#pragma once
// The program's place in the Windows shell: the Explorer verb "Enter &Tovarun"
// offered for every file, and shortcuts to the program in special folders.
#include "classlib/AnsiString.h"
#include "classlib/Registry.h"

#include <memory>

// A registry object on the key at `path` below HKEY_CLASSES_ROOT, made with
// every missing key on the way. When the key cannot be opened with full
// access the object has no open key (CurrentKey() is null).
std::unique_ptr<TRegistry> OpenClassesRootKey(const AnsiString& path);

// The verb can live in two places: below HKEY_CLASSES_ROOT (the machine's
// classes, closed to a standard user) and below the user's own classes
// (HKEY_CURRENT_USER\Software\Classes), which Explorer merges into that
// user's view of them.

// Whether the verb's key exists in either place, whichever copy of the
// program wrote it. Looks with read-only keys and makes nothing.
bool IsContextMenuInstalled();
// Points the verb at this executable, overwriting what was there: below
// HKEY_CLASSES_ROOT, or below the user's classes when the registry refuses
// that. Raises ERegistryException when both places refuse the command.
void InstallContextMenu();
// Removes the verb's key with everything below it from every place where it
// exists. True when the verb is then in no place (also when it was in none);
// false when a place kept it, as the machine's classes do for a user who may
// not change them.
bool UninstallContextMenu();

// The full name of the program's shortcut "Tovarun.lnk" in the special folder
// `csidl`, whether or not the file exists; "" when the folder has no
// file-system path.
AnsiString ShortcutFileName(int csidl);

// Writes "Tovarun.lnk" to this executable into the special folder `csidl`
// (CSIDL_DESKTOP, CSIDL_SENDTO, ...), replacing one that is there. Reports
// nothing: a folder without a file-system path, COM or the link object
// missing, or a folder that cannot be written leave everything as it was.
void CreateShortcut(int csidl);
