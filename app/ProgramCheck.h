#pragma once
// The verify box's check of the program field: whether the name stands for
// something that can be found before anything is started.
#include "classlib/AnsiString.h"

#include <functional>

// A question about a name, asked of the system.
using TNameTest = std::function<bool(const AnsiString&)>;

// True when the name is found: an existing file, named as typed (no search
// path, no default extension), or a name that only the shell knows
// ("shell:AppsFolder\<id>" of a packaged app, which is no file) when the
// shell can parse it. Each name is asked of one test only, so an ordinary
// name never waits for the shell.
bool IsFoundProgram(const AnsiString& FileName, const TNameTest& isExistingFile,
                    const TNameTest& shellParses);
