#pragma once
// The history file's text as UTF-8. With the UTF-8 process code page every
// text of the program is UTF-8, so tvr.xml holds what its declaration says;
// files written by older versions hold bytes of the system's legacy ANSI code
// page instead, and are converted when they are read.
#include "classlib/AnsiString.h"

#include <string>

// True when the bytes are well-formed UTF-8: shortest forms only, no
// surrogates, nothing above U+10FFFF. Plain ASCII is UTF-8.
bool IsUtf8(const AnsiString& bytes);

// UTF-16 as UTF-8; a surrogate without its partner becomes U+FFFD.
AnsiString Utf16ToUtf8(const std::u16string& text);

// Turns bytes of a legacy code page into UTF-16; every byte sequence gives
// some text (what the code page cannot map becomes a stand-in character).
typedef std::u16string (*LegacyDecoder)(const AnsiString& bytes);

// The bytes as they are when they are UTF-8 already. Otherwise each piece of
// the text is decided on its own: a folder used by an older version and then
// by this one holds entries of both kinds. A piece ends at a line break or at
// a tag's bracket, so every history entry is a piece of its own (or part of
// one with ASCII markup only); a piece that is UTF-8 stays, any other is
// decoded by `decode` and written as UTF-8. A byte-order mark at the start
// stays a mark. Markup bytes never change, so the document keeps its shape.
AnsiString LegacyTextAsUtf8(const AnsiString& bytes, LegacyDecoder decode);

#ifdef _WIN32
// What the history reads from tvr.xml: the file's bytes as UTF-8 when the
// process code page is UTF-8 (a file of an older version converted from the
// system locale's ANSI code page), and unchanged when it is not (Windows
// before the UTF-8 process code page: every text there is in the ANSI code
// page, as the file is).
AnsiString HistoryTextAsUtf8(const AnsiString& bytes);
#endif
