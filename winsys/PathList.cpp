/*
 * Cuts a list at its semicolons in one pass and trims each piece.
 */
#include "winsys/PathPrograms.h"

#include <algorithm>

std::vector<std::wstring> SplitPathList(const std::wstring& list) {
    std::vector<std::wstring> entries;
    size_t start = 0;
    while (start <= list.size()) {
        // Without another semicolon the piece runs to the end of the list, and start then becomes
        // size + 1, which ends the loop.
        const size_t end = std::min(list.find(L';', start), list.size());
        std::wstring entry = list.substr(start, end - start);
        const size_t first = entry.find_first_not_of(L" \t\"");
        const size_t last = entry.find_last_not_of(L" \t\"");
        if (first != std::wstring::npos)
            entries.push_back(entry.substr(first, last - first + 1));
        start = end + 1;
    }
    return entries;
}
