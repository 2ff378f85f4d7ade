#pragma once
// What the icon worker is asked for, and the rules for reading a text as
// what it names, without touching a disk. Portable.
#include <cstddef>
#include <string>
#include <vector>

enum class TIconKind {
    // A shell item's own icon, by its path or parsing name (a file, a folder,
    // a shortcut, "shell:AppsFolder\..." for a packaged app).
    Item,
    // What a typed text would start: the file or folder it names, else the
    // program or type that it names (a command line's program, a web
    // address's scheme), else the generic program icon.
    Named,
};

struct TIconRequest {
    TIconKind Kind;
    std::wstring Text;
    int Size; // pixels, square

    bool operator==(const TIconRequest& other) const {
        return Kind == other.Kind && Size == other.Size && Text == other.Text;
    }
};

struct TIconRequestHash {
    size_t operator()(const TIconRequest& request) const;
};

// A path on a share (\\server\share\..., also in its \\?\UNC\ form): its
// icon is taken from its name alone, since a share that does not answer
// holds up every call that touches it.
bool IsSharePath(const std::wstring& path);

// The URL scheme that a text begins with ("https" of "https://..."); empty
// when it has none. A drive letter is no scheme.
std::wstring UrlScheme(const std::wstring& text);

// The paths or names that a typed text may start, in the order in which a
// command line is read: the text in its double quotes when it begins with
// one; else the whole text, then each beginning of it that ends before a
// blank, the shortest first.
std::vector<std::wstring> ProgramCandidates(const std::wstring& text);

// True when a name ends in an extension (".txt"), after its last separator.
bool HasExtension(const std::wstring& name);
