#pragma once
// The process's environment, its current directory and file removal in the
// system's wide forms, with texts in the process code page: each of these
// calls is made here and nowhere else. The 8-bit forms count MAX_PATH bytes,
// too few for a long path in UTF-8, and hand out what the code page cannot
// hold as "?".
#include <string>

// The text with every %NAME% of a defined variable replaced by its value; an
// undefined one stays as it is. The text unchanged when the call fails.
std::string ExpandEnvironmentText(const std::string& text);

// The process's current directory; empty when it cannot be read.
std::string CurrentDirectoryPath();

// Makes `path` the process's current directory; false when it cannot be.
bool ChangeCurrentDirectory(const std::string& path);

// Deletes the file; false when it cannot be (missing, in use, protected).
bool DeleteFileNamed(const std::string& path);
