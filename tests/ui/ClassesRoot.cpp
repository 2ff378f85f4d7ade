#include "ClassesRoot.h"

#include <stdexcept>

namespace ui {

namespace {

// Closes a key opened here.
struct OpenedKey {
    HKEY key = nullptr;
    OpenedKey() = default;
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
    ~OpenedKey() {
        if (key)
            RegCloseKey(key);
    }
};

DWORD subkeyCount(const std::string& path) {
    OpenedKey opened;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &opened.key) != ERROR_SUCCESS)
        return 0;
    DWORD count = 0;
    RegQueryInfoKeyA(opened.key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr);
    return count;
}

} // namespace

bool classesKeyExists(const std::string& path) {
    OpenedKey opened;
    return RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &opened.key) ==
           ERROR_SUCCESS;
}

bool readDefaultValue(const std::string& path, DWORD& type, std::string& bytes) {
    OpenedKey opened;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &opened.key) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    if (RegQueryValueExA(opened.key, "", nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    bytes.assign(size, '\0');
    return RegQueryValueExA(opened.key, "", nullptr, &type, reinterpret_cast<BYTE*>(&bytes[0]),
                            &size) == ERROR_SUCCESS &&
           (bytes.resize(size), true);
}

DWORD storedDefaultValueSize(const std::string& path) {
    OpenedKey opened;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &opened.key) != ERROR_SUCCESS)
        return 0;
    DWORD size = 0;
    return RegQueryValueExW(opened.key, L"", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS
               ? size
               : 0;
}

void writeDefaultValue(const std::string& path, const std::string& text) {
    OpenedKey opened;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &opened.key, nullptr) != ERROR_SUCCESS ||
        RegSetValueExA(opened.key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1)) != ERROR_SUCCESS)
        throw std::runtime_error("cannot write HKEY_CLASSES_ROOT\\" + path);
}

void deleteClassesTree(const std::string& path) {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, path.c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str());
}

::testing::AssertionResult holdsCommandFor(const std::string& exePath) {
    DWORD type = 0;
    std::string bytes;
    if (!readDefaultValue(kCommandKey, type, bytes))
        return ::testing::AssertionFailure() << "no command value";
    const std::string expected = "\"" + exePath + "\" \"%1\"" + std::string(1, '\0');
    if (type != REG_SZ || bytes != expected)
        return ::testing::AssertionFailure()
               << "type " << type << ", value [" << bytes << "], expected [" << expected << "]";
    // Stored as UTF-16: two bytes a UTF-16 unit, the terminating zero included.
    const int units = MultiByteToWideChar(CP_ACP, 0, expected.data(),
                                          static_cast<int>(expected.size()), nullptr, 0);
    if (storedDefaultValueSize(kCommandKey) != 2 * static_cast<DWORD>(units))
        return ::testing::AssertionFailure() << "stored without its terminating zero";
    return ::testing::AssertionSuccess();
}

VerbGuard::VerbGuard() : shellKeyExisted_(classesKeyExists(kShellKey)) {
    deleteClassesTree(kVerbKey);
}

VerbGuard::~VerbGuard() {
    deleteClassesTree(kVerbKey);
    // A "*\shell" that the test or the program made goes; a volatile one made
    // here comes back as the ordinary key it was.
    if (!shellKeyExisted_ || madeVolatile_)
        deleteClassesTree(kShellKey);
    if (shellKeyExisted_ && madeVolatile_) {
        OpenedKey opened;
        RegCreateKeyExA(HKEY_CLASSES_ROOT, kShellKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &opened.key, nullptr);
    }
}

bool VerbGuard::makeShellKeyVolatile() {
    if (subkeyCount(kShellKey) != 0)
        return false;
    madeVolatile_ = true;
    deleteClassesTree(kShellKey);
    OpenedKey created;
    DWORD disposition = 0;
    return RegCreateKeyExA(HKEY_CLASSES_ROOT, kShellKey, 0, nullptr, REG_OPTION_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &created.key, &disposition) == ERROR_SUCCESS &&
           disposition == REG_CREATED_NEW_KEY;
}

} // namespace ui
