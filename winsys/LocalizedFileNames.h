#pragma once
// The names that a folder's desktop.ini gives its files, which the shell
// shows in place of the file names: Windows' own shortcuts keep English file
// names, and their folder's "[LocalizedFileNames]" section names each in the
// user's language ("Notepad.lnk=@%SystemRoot%\system32\shell32.dll,-22051").
// Portable: the decoding of legacy bytes, the comparison of file names and
// the resolution of an indirect string are handed in.
#include <functional>
#include <string>
#include <vector>

// The file of a folder that holds its customisation.
extern const wchar_t kDesktopIniName[];

// Whether the shell reads the desktop.ini of a folder with these file
// attributes: only where the folder is marked read-only or system, the mark
// that tells it to look (and spares every other folder the file). Wine keeps
// no read-only mark on a folder.
bool IsCustomisedFolder(unsigned long attributes);

// Bytes without a byte order mark as text (the shell reads them in the
// system's ANSI code page).
using TLegacyDecode = std::function<std::wstring(const std::string&)>;

// The text of a desktop.ini from its bytes: UTF-16 after its byte order mark
// (little-endian, as the shell writes it), anything else through `legacy`.
std::wstring DesktopIniText(const std::string& bytes, const TLegacyDecode& legacy);

// Whether two names within one folder name the same file.
using TSameFileName = std::function<bool(const std::wstring&, const std::wstring&)>;
// The text of an indirect string ("@file,-id"); empty when it has none.
using TResolveIndirect = std::function<std::wstring(const std::wstring&)>;

// For each of `fileNames` (names within the folder, "Notepad.lnk"), the name
// that the desktop.ini text `iniText` gives it: its first entry in a
// "[LocalizedFileNames]" section, an indirect string resolved, any other
// value as it stands, blanks around it and one pair of enclosing quotes
// taken off; empty when it has no entry, or one that comes to no text.
std::vector<std::wstring> LocalizedNames(const std::vector<std::wstring>& fileNames,
                                         const std::wstring& iniText, const TSameFileName& same,
                                         const TResolveIndirect& resolve);
