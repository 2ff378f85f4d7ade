#pragma once
// The launch records' file, tvrruns.xml beside tvr.xml: its text and how it
// is read. Each combination and each row taken is one element whose texts are
// attributes (an element's text would lose its leading blanks), for example
//
//   <?xml version="1.0" encoding="utf-8" ?>
//   <tvrruns version="1"><launch program="notepad.exe" params="/view R&amp;D.txt"
//   workingdir="C:\Temp" count="2" last="2027-01-02T07:28:56Z"></launch>
//   <taken typed="no" row="entry" text="notepad.exe" when="2027-01-02T07:28:56Z"></taken>
//   </tvrruns>
//
// (one line per element). A file that does not read whole (not XML, another
// root, another version, an element without what it needs) is damaged: none
// of it is used. Portable.
#include "suggest/LaunchRecords.h"

#include <memory>

class TXml;

// The text of a time: "2027-01-02T07:28:56Z".
AnsiString UtcTimeText(TUtcSeconds time);
// False when the text is no such time (years 1970 to 9999).
bool ReadUtcTimeText(const AnsiString& text, TUtcSeconds& time);

// The records' document, ready to be saved.
std::unique_ptr<TXml> LaunchRecordsDocument(const TLaunchRecords& records);

// Adds what the file's bytes hold to `records` and bounds them at `now`;
// false, with `records` unchanged, for a damaged file.
bool ReadLaunchRecords(const AnsiString& bytes, TLaunchRecords& records, TUtcSeconds now);

#ifdef _WIN32
// How the file was found.
enum class TRecordsFile { Missing, Read, Damaged, Unreadable };

// Reads the file into `records`. A damaged file (an empty one too) is kept
// beside as "<its name>.damaged", in place of an older one, and reads as
// none. One that exists but cannot be opened now is left alone.
TRecordsFile LoadLaunchRecordsFile(const AnsiString& fileName, TLaunchRecords& records,
                                   TUtcSeconds now);
// Writes a new file and puts it in place of the old one in one step; false
// when it cannot.
bool SaveLaunchRecordsFile(const AnsiString& fileName, const TLaunchRecords& records);
// The time now.
TUtcSeconds UtcNow();
#endif
