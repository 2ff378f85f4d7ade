#pragma once
// Reading a text that a window hands out in two steps: first its length,
// then a copy into the caller's buffer. The length is only a promise: on
// multi-byte code pages (UTF-8 among them) a control may count more bytes
// than it then copies, so the text is as long as the copy says it is.
#include "classlib/AnsiString.h"

#include <cstddef>
#include <functional>

// Copies the text into buffer (room for size bytes, the terminating NUL
// included) and returns the number of bytes copied without the NUL, or a
// negative number when nothing was copied.
using TTextCopy = std::function<long long(char* buffer, std::size_t size)>;

// The text that copy delivers, given the length that was promised for it:
// never longer than what the copy reports, than the buffer, or than the
// bytes before the first NUL.
AnsiString ReadControlText(long long promised, const TTextCopy& copy);
