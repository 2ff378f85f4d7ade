#pragma once
// What a suggestion's row shows besides its text: the icon of what taking
// it would start, and for a program found by name, where it was found.
// Portable.
#include "suggest/ProgramNames.h"
#include "winsys/IconRequest.h"

#include <string>

// Where a program was found, as its row notes it.
std::wstring FoundWhereNote(TProgramSource source);

// A program's icon: its shortcut's own (what the Start menu shows), the
// registered or found program file's, the packaged app's picture.
TIconRequest ProgramIcon(const TProgram& program, int size);
// A history entry's: what the text names (a file, a folder, a program, a type).
TIconRequest HistoryEntryIcon(const std::wstring& text, int size);
// A folder entry's: the file's or folder's own.
TIconRequest FolderEntryIcon(const std::wstring& path, int size);
