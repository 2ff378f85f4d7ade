/*
 * Reads, writes and deletes registry keys below the classes of the machine or of the user, and
 * puts the places touched by a test back afterwards. Paths are given relative to the classes;
 * rootOf and fullPath turn them into a root and a path and must be given the same place. VerbGuard
 * notes on construction which keys exist and clears the verb, and its destructor restores both
 * places. In both steps a stuck link is removed before the tree that holds it, as ordinary
 * deletion does not remove it.
 */
#include "ClassesRoot.h"

#include <stdexcept>

namespace ui {

namespace {

// Closes a key opened here.
struct OpenedKey {
    // Null means that nothing was opened, and then nothing is closed. Copying is ruled out because
    // two owners would close the same handle.
    HKEY key = nullptr;
    OpenedKey() = default;
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
    ~OpenedKey() {
        if (key)
            RegCloseKey(key);
    }
};

HKEY rootOf(Classes place) {
    return place == Classes::Machine ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER;
}

// The path below the root of `place`.
std::string fullPath(const std::string& path, Classes place) {
    // For the user, "*\shell" becomes "Software\Classes\*\shell" below HKEY_CURRENT_USER; for the
    // machine it stays as it is below HKEY_CLASSES_ROOT.
    return place == Classes::Machine ? path : "Software\\Classes\\" + path;
}

// Expects an OpenedKey that holds nothing yet, since its handle is overwritten; the caller's
// object closes the key.
bool openToRead(const std::string& path, Classes place, OpenedKey& opened) {
    return RegOpenKeyExA(rootOf(place), fullPath(path, place).c_str(), 0, KEY_READ, &opened.key) ==
           ERROR_SUCCESS;
}

// A key that cannot be opened counts as having no subkeys, so 0 does not prove that the key
// exists.
DWORD subkeyCount(const std::string& path, Classes place) {
    OpenedKey opened;
    if (!openToRead(path, place, opened))
        return 0;
    DWORD count = 0;
    RegQueryInfoKeyA(opened.key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr);
    return count;
}

// A key that already exists is only opened and keeps its kind, whatever options are passed.
void createKey(const std::string& path, Classes place, DWORD options) {
    OpenedKey created;
    RegCreateKeyExA(rootOf(place), fullPath(path, place).c_str(), 0, nullptr, options,
                    KEY_ALL_ACCESS, nullptr, &created.key, nullptr);
}

// The link below an undeletable verb, and the missing key it points to.
constexpr char kStuckLinkName[] = "stuck";
// A link's target is written as the kernel names keys, where \Registry\Machine stands for
// HKEY_LOCAL_MACHINE.
constexpr wchar_t kMissingTarget[] = L"\\Registry\\Machine\\Software\\Tovarun tests\\missing";

std::wstring widePath(const std::string& path, Classes place) {
    const std::string full = fullPath(path, place);
    return std::wstring(full.begin(), full.end()); // the keys' names are ASCII
}

// Makes the key at `path` a link to a key that does not exist.
bool createDanglingLink(const std::string& path, Classes place) {
    // The key is created as a link first and gets its target as a value afterwards. From then on,
    // opening this path in the ordinary way leads to the missing target and fails, which is what
    // makes the link hard to delete.
    OpenedKey link;
    if (RegCreateKeyExW(rootOf(place), widePath(path, place).c_str(), 0, nullptr,
                        REG_OPTION_CREATE_LINK | REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, &link.key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // The target's name without its terminating zero, as links are stored.
    return RegSetValueExW(link.key, L"SymbolicLinkValue", 0, REG_LINK,
                          reinterpret_cast<const BYTE*>(kMissingTarget),
                          sizeof kMissingTarget - sizeof(wchar_t)) == ERROR_SUCCESS;
}

// A link is deleted only through a handle to the link itself, which the
// registry's own delete calls never ask for.
void deleteLink(const std::string& path, Classes place) {
    using TNtDeleteKey = LONG(WINAPI*)(HANDLE);
    const auto ntDeleteKey = reinterpret_cast<TNtDeleteKey>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtDeleteKey")));
    OpenedKey link;
    // REG_OPTION_OPEN_LINK opens the link instead of following it. If the function or the link is
    // absent, nothing happens, so this may be called without knowing whether there is a link.
    if (ntDeleteKey && RegOpenKeyExW(rootOf(place), widePath(path, place).c_str(),
                                     REG_OPTION_OPEN_LINK, DELETE, &link.key) == ERROR_SUCCESS)
        ntDeleteKey(link.key);
}

void deleteStuckLink(Classes place) {
    deleteLink(std::string(kVerbKey) + "\\" + kStuckLinkName, place);
}

} // namespace

const char* toString(Classes place) {
    return place == Classes::Machine ? "the machine's classes" : "the user's classes";
}

bool classesKeyExists(const std::string& path, Classes place) {
    OpenedKey opened;
    return openToRead(path, place, opened);
}

// Asks for the size first and then for the bytes. For a text stored with its terminating zero,
// bytes contains that zero too. The final resize cuts the buffer to what the second call
// delivered. A missing key or value gives false.
bool readDefaultValue(const std::string& path, DWORD& type, std::string& bytes, Classes place) {
    OpenedKey opened;
    if (!openToRead(path, place, opened))
        return false;
    DWORD size = 0;
    if (RegQueryValueExA(opened.key, "", nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    bytes.assign(size, '\0');
    return RegQueryValueExA(opened.key, "", nullptr, &type, reinterpret_cast<BYTE*>(&bytes[0]),
                            &size) == ERROR_SUCCESS &&
           (bytes.resize(size), true);
}

// The wide call reports the size as stored, whereas the ANSI call would report the size of the
// converted text. A missing value gives 0.
DWORD storedDefaultValueSize(const std::string& path, Classes place) {
    OpenedKey opened;
    if (!openToRead(path, place, opened))
        return 0;
    DWORD size = 0;
    return RegQueryValueExW(opened.key, L"", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS
               ? size
               : 0;
}

// Creates the key and any missing parents, and stores the text with its terminating zero. Failure
// throws, so a test cannot go on with a value that was not written.
void writeDefaultValue(const std::string& path, const std::string& text, Classes place) {
    OpenedKey opened;
    if (RegCreateKeyExA(rootOf(place), fullPath(path, place).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &opened.key,
                        nullptr) != ERROR_SUCCESS ||
        RegSetValueExA(opened.key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1)) != ERROR_SUCCESS)
        throw std::runtime_error(std::string("cannot write ") + toString(place) + ": " + path);
}

// The second call removes the key itself if the first has left it. The results are ignored, so a
// tree that is not there is no error; a caller that must know has to look again.
void deleteClassesTree(const std::string& path, Classes place) {
    const std::string full = fullPath(path, place);
    RegDeleteTreeA(rootOf(place), full.c_str());
    RegDeleteKeyA(rootOf(place), full.c_str());
}

::testing::AssertionResult holdsCommandFor(const std::string& exePath, Classes place) {
    DWORD type = 0;
    std::string bytes;
    if (!readDefaultValue(kCommandKey, type, bytes, place))
        return ::testing::AssertionFailure() << "no command value in " << toString(place);
    // The zero is appended as a string of its own, since bytes includes the stored one and the
    // comparison is over the full length.
    const std::string expected = "\"" + exePath + "\" \"%1\"" + std::string(1, '\0');
    if (type != REG_SZ || bytes != expected)
        return ::testing::AssertionFailure()
               << "type " << type << ", value [" << bytes << "], expected [" << expected << "]";
    // Stored as UTF-16: two bytes a UTF-16 unit, the terminating zero included.
    const int units = MultiByteToWideChar(CP_ACP, 0, expected.data(),
                                          static_cast<int>(expected.size()), nullptr, 0);
    // For C:\T\a.exe the command has 17 characters, 18 with the zero, so 36 bytes are expected; 34
    // would mean that the zero was not stored.
    if (storedDefaultValueSize(kCommandKey, place) != 2 * static_cast<DWORD>(units))
        return ::testing::AssertionFailure() << "stored without its terminating zero";
    return ::testing::AssertionSuccess();
}

VerbGuard::VerbGuard() {
    for (Classes place : {Classes::Machine, Classes::User}) {
        PlaceState& state = places_[static_cast<int>(place)];
        // Both facts are noted before anything is deleted, as restore relies on them.
        state.starKeyExisted = classesKeyExists("*", place);
        state.shellKeyExisted = classesKeyExists(kShellKey, place);
        deleteStuckLink(place); // left by a test that ended early
        deleteClassesTree(kVerbKey, place);
    }
}

VerbGuard::~VerbGuard() {
    restore(Classes::Machine);
    restore(Classes::User);
}

// Works from the inside outwards: link, verb, "*\shell", then "*". Each step depends on the one
// before having cleared what lies below.
void VerbGuard::restore(Classes place) {
    const PlaceState& state = places_[static_cast<int>(place)];
    deleteStuckLink(place);
    deleteClassesTree(kVerbKey, place);
    // A "*\shell" that the test or the program made goes; one that the test
    // removed or made volatile comes back as the ordinary key it was.
    if (!state.shellKeyExisted || state.madeVolatile)
        deleteClassesTree(kShellKey, place);
    // Only the key itself is made again, which is why makeShellKeyVolatile refuses a key that has
    // subkeys.
    if (state.shellKeyExisted && !classesKeyExists(kShellKey, place))
        createKey(kShellKey, place, REG_OPTION_NON_VOLATILE);
    // "*" goes only if it was absent at the start and nothing else has been put below it since.
    if (!state.starKeyExisted && subkeyCount("*", place) == 0)
        deleteClassesTree("*", place);
}

// The registry refuses an ordinary subkey below a volatile key, so creating a non-volatile verb
// there fails while this is in effect.
bool VerbGuard::makeShellKeyVolatile(Classes place) {
    if (subkeyCount(kShellKey, place) != 0)
        return false;
    // Set before the deletion, so that restore brings the key back even if a later step here
    // fails.
    places_[static_cast<int>(place)].madeVolatile = true;
    deleteClassesTree(kShellKey, place);
    // The parent is made first as an ordinary key, so the next call has only "*\shell" to create
    // as volatile.
    createKey("*", place, REG_OPTION_NON_VOLATILE);
    OpenedKey created;
    DWORD disposition = 0;
    return RegCreateKeyExA(rootOf(place), fullPath(kShellKey, place).c_str(), 0, nullptr,
                           REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &created.key,
                           &disposition) == ERROR_SUCCESS &&
           disposition == REG_CREATED_NEW_KEY;
}

// The command is written first, because that creates the verb's key for the link to stand in. A
// key with a subkey cannot be deleted, so the link holds the verb in place until the guard removes
// it. Failing to write the command throws; failing to make the link returns false.
bool VerbGuard::installUndeletableVerb(Classes place) {
    writeDefaultValue(kCommandKey, "\"C:\\Elsewhere\\tovarun.exe\" \"%1\"", place);
    return createDanglingLink(std::string(kVerbKey) + "\\" + kStuckLinkName, place);
}

} // namespace ui
