#pragma once
// The batch files of earlier console-mode runs: removed once they are a week
// old and no console runs them.
#include "classlib/AnsiString.h"

// Deletes the batch files of earlier runs in `Folder` (which ends with a
// backslash) that BatchFilesToSweep lets go. A file that cannot be deleted,
// because it is in use or protected, stays.
void RemoveOldBatchFiles(const AnsiString& Folder);
