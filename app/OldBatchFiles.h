#pragma once
// The batch files of earlier console-mode runs: removed once they are a day old.
#include "classlib/AnsiString.h"

// Deletes the batch files of earlier runs in `Folder` (which ends with a
// backslash) that were last written more than a day ago. Only names that the
// program makes ("bat", a hexadecimal number, ".tmp.bat") are touched; a file
// that cannot be deleted, because it is in use or protected, stays.
void RemoveOldBatchFiles(const AnsiString& Folder);
