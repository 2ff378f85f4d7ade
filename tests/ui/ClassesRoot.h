// The Explorer verb's keys below HKEY_CLASSES_ROOT of the test prefix, read
// and written directly, and put back as they were after each test.
#pragma once

#include <gtest/gtest.h>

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
// The size in bytes of the default value as the registry stores it (in
// UTF-16, whatever the writer's character set); 0 when there is none. Tells
// whether the writer gave the terminating zero, which a read through the
// ANSI calls hides.
DWORD storedDefaultValueSize(const std::string& path);
// Creates the key (and its parents) and sets its default value to `text`.
void writeDefaultValue(const std::string& path, const std::string& text);
void deleteClassesTree(const std::string& path);

// Whether the verb's command is the one that the program writes for the
// executable at `exePath`: a REG_SZ of the quoted path, a blank and the
// quoted "%1", stored with its terminating zero.
::testing::AssertionResult holdsCommandFor(const std::string& exePath);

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
