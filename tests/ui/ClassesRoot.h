// The Explorer verb's keys below HKEY_CLASSES_ROOT of the test prefix, read
// and written directly, and put back as they were after each test.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

constexpr char kShellKey[] = "*\\shell";
constexpr char kVerbKey[] = "*\\shell\\Enter &Tovarun";
constexpr char kCommandKey[] = "*\\shell\\Enter &Tovarun\\command";

bool classesKeyExists(const std::string& path);
// The default value of a key as stored: its type and every byte (the
// terminating zero included). False when there is none.
bool readDefaultValue(const std::string& path, DWORD& type, std::string& bytes);
// Creates the key (and its parents) and sets its default value to `text`.
void writeDefaultValue(const std::string& path, const std::string& text);
void deleteClassesTree(const std::string& path);

// The command that the program writes for the executable at `exePath`, with
// its terminating zero, as the registry keeps it.
std::string expectedCommandBytes(const std::string& exePath);

// Removes the verb when made and when destroyed, so no test sees another's.
// "*\shell" itself is left as it was found, or removed when the test made it.
class VerbGuard {
  public:
    VerbGuard();
    ~VerbGuard();
    VerbGuard(const VerbGuard&) = delete;
    VerbGuard& operator=(const VerbGuard&) = delete;

    // Makes "*\shell" a volatile key. The registry refuses a non-volatile key
    // below a volatile one (ERROR_CHILD_MUST_BE_VOLATILE), so the verb cannot
    // be created while it still counts as absent. Also what the rights of a
    // user who may not write below HKEY_CLASSES_ROOT would do. False when
    // "*\shell" holds keys of its own that this would lose.
    bool makeShellKeyVolatile();

  private:
    bool shellKeyExisted_;
    bool madeVolatile_ = false;
};

} // namespace ui
