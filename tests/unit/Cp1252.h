#pragma once
// Windows' Western European code page, written out for the tests and the
// fuzzer that run natively: the legacy code page of the history files that
// the tests convert. Every byte decodes, the five bytes that the code page
// leaves undefined to the control character of the same number, as Windows
// does.
#include "classlib/AnsiString.h"

#include <string>

std::u16string DecodeCp1252(const AnsiString& bytes);
// The inverse; only for text that DecodeCp1252 can make.
AnsiString EncodeCp1252(const std::u16string& text);
