#pragma once
// The accents taken off Latin letters, so that "cafe" finds "Café": one
// UTF-16 code unit for one, so that a folded text's indices are the shown
// text's. Portable; the system's lower case comes first, from the caller.
#include <string>

// The letter without its accent when `c` is a precomposed Latin letter (one
// that decomposes into a letter of A to Z and accents, or one of the letters
// with a stroke: ø, ł, đ, ħ, ŧ); `c` itself otherwise. The case stays.
wchar_t WithoutAccent(wchar_t c);

// Every letter of `text` without its accent, as WithoutAccent gives it.
std::wstring WithoutAccents(std::wstring text);
