#pragma once
// File-name helpers: the folder part of a path, and whether a file exists.
#include "classlib/AnsiString.h"

// The drive and folder part of a path, up to and including its last backslash
// or colon; empty when the path has neither.
AnsiString ExtractFilePath(const AnsiString& fileName);

// True when a file of that name exists; a folder of that name does not count.
bool FileExists(const AnsiString& fileName);
