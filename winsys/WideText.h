#pragma once
// The program's 8-bit texts are in the process code page: UTF-8 where the
// manifest's UTF-8 code page is honoured, the system's ANSI code page before.
// Some system calls hand out paths only into fixed buffers, or whole only in
// their wide form; these turn such texts into UTF-16 and back.
#include <string>

std::wstring WideText(const std::string& text);

// The text in the process code page; a character that the code page cannot
// hold becomes its stand-in ("?"), which only an ANSI code page lacks.
std::string NarrowText(const std::wstring& text);

// As NarrowText, but false when some character cannot be held: the caller
// then has no whole text.
bool NarrowTextWhole(const std::wstring& text, std::string& narrow);

// The text with every letter in the system's lower case, so that texts that
// differ only in case, in any script, give the same folded text. One UTF-16
// unit for one: the length stays the same.
std::wstring FoldedText(std::wstring text);
