#pragma once
// The text of the standard error box.
#include "classlib/AnsiString.h"

// The message as the error box shows it: a full stop is appended when the
// message is not empty and its last character sorts after '.' (letters and
// digits do; '!' and ')' do not). Bytes above 127 count as letters.
AnsiString ErrorBoxText(const AnsiString& message);
