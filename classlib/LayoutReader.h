#pragma once
// Reads a form layout: the text resource that lists a form's components and
// their settings.
//
// The text is a sequence of blocks. A block starts with a line
// "<kind> <Name>" (or "<kind> <Name> in <Parent>" for menu items), holds one
// setting per line, "<key> <value> ...", and ends with a line "end". Values
// are separated by blanks; a value in double quotes may hold blanks, and two
// double quotes inside it stand for one. Lines starting with '#' and blank
// lines are ignored.
#include "classlib/AnsiString.h"

#include <vector>

struct TLayoutProperty {
    AnsiString Key;
    std::vector<AnsiString> Values;
    int Line = 0;

    // The value at index; raises an Exception naming the line when it is missing.
    const AnsiString& Text(size_t index = 0) const;
    // The value at index as a whole number; raises when it is missing or not one.
    int Int(size_t index = 0) const;
};

struct TLayoutBlock {
    AnsiString Kind;
    AnsiString Name;
    AnsiString Parent; // empty unless the header says "in <Parent>"
    std::vector<TLayoutProperty> Properties;
    int Line = 0;
};

// Splits the text into blocks; raises an Exception naming the line on a syntax error.
std::vector<TLayoutBlock> ReadLayout(const AnsiString& text);

// Raises the Exception of a layout fault at a line.
[[noreturn]] void LayoutError(int line, const AnsiString& what);
