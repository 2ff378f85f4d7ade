#pragma once
// The entries of one folder, as a list of suggestions for a typed path shows them.
#include <string>
#include <vector>

// The entries of `folder` (ending in a backslash or slash) that a suggestion
// list shows, each as `folder` followed by its name: no "." or "..", no hidden
// entries, only folders when asked. Empty for a name with wildcards or a
// folder that cannot be read.
std::vector<std::wstring> ListFolderEntries(const std::wstring& folder, bool foldersOnly);
