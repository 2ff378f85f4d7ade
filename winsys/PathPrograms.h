#pragma once
// The programs that a name alone starts through the PATH: the files of its
// folders whose extension PATHEXT lists.
#include <string>
#include <vector>

// The entries of a list such as PATH or PATHEXT, separated by semicolons:
// blanks around an entry and the double quotes that may enclose it taken
// away, empty entries left out. Portable.
std::vector<std::wstring> SplitPathList(const std::wstring& list);

// The full paths of the programs in the PATH's folders, in the order in
// which a name finds them: folder by folder, and in a folder by the order of
// PATHEXT. A folder that cannot be read is skipped.
std::vector<std::wstring> ListPathPrograms();
