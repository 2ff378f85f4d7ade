#pragma once
// The code page of text files that programs without the UTF-8 process code
// page write and read on this system.

// The system locale's ANSI code page. A locale that names none, or names
// UTF-8 itself, leaves Western European, which decodes every byte.
unsigned LegacyAnsiCodePage();
