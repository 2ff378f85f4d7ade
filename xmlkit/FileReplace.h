#pragma once
// Saving a file so that it is never left half written.
#include "classlib/AnsiString.h"

namespace xmlkit {

// Writes bytes to a new file in the folder of fileName and then puts that file
// in place of fileName in one step. On failure fileName is left as it was and
// the new file is removed. Fails as well when fileName is read-only or is a
// folder, checked here because not every file system refuses the replace.
bool ReplaceFileWith(const AnsiString& fileName, const AnsiString& bytes);

} // namespace xmlkit
