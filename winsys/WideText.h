#pragma once
// The program's 8-bit texts are in the process code page: UTF-8 where the
// manifest's UTF-8 code page is honoured, the system's ANSI code page before.
// Some system calls hand out paths only into fixed buffers, or whole only in
// their wide form; these turn such texts into UTF-16 and back.
#include <functional>
#include <string>

std::wstring WideText(const std::string& text);

// The text in the process code page; a character that the code page cannot
// hold becomes its stand-in ("?"), which only an ANSI code page lacks.
std::string NarrowText(const std::wstring& text);

// As NarrowText, but false when some character cannot be held: the caller
// then has no whole text.
bool NarrowTextWhole(const std::wstring& text, std::string& narrow);

// The same text in UTF-8, whatever the process code page is.
std::string Utf8Text(const std::string& text);

// A call that writes a text into a buffer of the caller's size: given the
// buffer and its size in characters, it returns what the system's call
// returns: the text's length when it fits, the size that it needs when it
// does not, 0 on failure.
// (Sizes are the system's DWORD, an unsigned long.)
using TFillBuffer = std::function<unsigned long(wchar_t* buffer, unsigned long size)>;

// The text that `fill` writes, in a buffer grown until the text fits; false
// when the call fails. The text ends at its first zero, so a call that counts
// the zero in its length gives the same text as one that does not.
bool GrowingBufferText(const TFillBuffer& fill, std::wstring& text);
// The text with every letter in the system's lower case, so that texts that
// differ only in case, in any script, give the same folded text. One UTF-16
// unit for one: the length stays the same.
std::wstring FoldedText(std::wstring text);
