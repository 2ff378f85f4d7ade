#pragma once
// Where the process looks for a DLL named without its folder.

namespace winsys {

// From now on a DLL named without its folder, and every DLL that a loaded DLL
// imports, even one loaded by its full path, is looked for in the system
// folder only: never in the program's folder (the zip is often unpacked in
// Downloads, where a planted DLL would run) nor in the current one. A Windows
// that cannot (Windows 7 without its 2011 loader update) at least leaves the
// current folder out; false then. Call it before anything loads a DLL.
bool SearchSystemFolderOnly() noexcept;

} // namespace winsys
