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

// Whether the verb's key exists, whichever copy of the program wrote it;
// false when "*\shell" cannot be opened.
bool IsContextMenuInstalled();
// Points the verb at this executable, overwriting what was there. Raises
// ERegistryException when the command cannot be written.
void InstallContextMenu();
// Removes the verb's key with everything below it; reports nothing.
void UninstallContextMenu();

// Writes "Tovarun.lnk" to this executable into the special folder `csidl`
// (CSIDL_DESKTOP, CSIDL_SENDTO, ...), replacing one that is there. Reports
// nothing: a folder without a file-system path, COM or the link object
// missing, or a folder that cannot be written leave everything as it was.
void CreateShortcut(int csidl);
