/*
 * Reads a text into a buffer sized from the promised length, then cuts it to what arrived.
 */
#include "classlib/ControlText.h"

#include <algorithm>
#include <cstring>

AnsiString ReadControlText(long long promised, const TTextCopy& copy) {
    if (promised <= 0)
        return AnsiString();
    AnsiString text(static_cast<std::size_t>(promised) + 1, '\0');
    const long long copied = copy(&text[0], text.size());
    if (copied <= 0)
        return AnsiString();
    const std::size_t untilNul = std::strlen(text.c_str());
    // With 10 promised and 7 copied, the smallest of 7, 10 and 7 leaves 7 bytes.
    text.resize(std::min({static_cast<std::size_t>(copied), text.size() - 1, untilNul}));
    return text;
}
