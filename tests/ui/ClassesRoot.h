// The Explorer verb's keys in the test prefix, read and written directly, and
// put back as they were after each test. The verb may live below
// HKEY_CLASSES_ROOT (the machine's classes) or below the user's own classes
// (HKEY_CURRENT_USER\Software\Classes); Wine does not merge the two, so each
// is looked at by itself.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace ui {

enum class Classes { Machine, User };
const char* toString(Classes place);

constexpr char kShellKey[] = "*\\shell";
constexpr char kVerbKey[] = "*\\shell\\Enter &Tovarun";
constexpr char kCommandKey[] = "*\\shell\\Enter &Tovarun\\command";

// Each takes a path as it stands below the classes' root ("*\shell" ...).
bool classesKeyExists(const std::string& path, Classes place = Classes::Machine);
// The default value of a key as stored: its type and every byte (the
// terminating zero included). False when there is none.
bool readDefaultValue(const std::string& path, DWORD& type, std::string& bytes,
                      Classes place = Classes::Machine);
// The size in bytes of the default value as the registry stores it (in
// UTF-16, whatever the writer's character set); 0 when there is none. Tells
// whether the writer gave the terminating zero, which a read through the
// ANSI calls hides.
DWORD storedDefaultValueSize(const std::string& path, Classes place = Classes::Machine);
// Creates the key (and its parents) and sets its default value to `text`.
void writeDefaultValue(const std::string& path, const std::string& text,
                       Classes place = Classes::Machine);
void deleteClassesTree(const std::string& path, Classes place = Classes::Machine);

// Whether the verb's command in `place` is the one that the program writes
// for the executable at `exePath`: a REG_SZ of the quoted path, a blank and
// the quoted "%1", stored with its terminating zero.
::testing::AssertionResult holdsCommandFor(const std::string& exePath,
                                           Classes place = Classes::Machine);

// Removes the verb from both places when made and when destroyed, so no test
// sees another's. "*\shell" itself is left as it was found, or removed when
// the test made it.
class VerbGuard {
  public:
    VerbGuard();
    ~VerbGuard();
    VerbGuard(const VerbGuard&) = delete;
    VerbGuard& operator=(const VerbGuard&) = delete;

    // Makes "*\shell" of `place` a volatile key. The registry refuses a
    // non-volatile key below a volatile one (ERROR_CHILD_MUST_BE_VOLATILE),
    // so the verb cannot be created there while it still counts as absent.
    // Also what the rights of a user who may not write there would do. False
    // when "*\shell" holds keys of its own that this would lose.
    bool makeShellKeyVolatile(Classes place = Classes::Machine);
    // Both places refuse the verb, as for a user who may write neither.
    bool makeBothShellKeysVolatile() {
        return makeShellKeyVolatile(Classes::Machine) && makeShellKeyVolatile(Classes::User);
    }
    // Installs a verb in `place` that no delete can remove: below it stands a
    // registry link to a key that does not exist, which every open follows
    // and fails, so the link stays and the verb key, not empty, stays too.
    // What the rights of a user who may not change the machine's classes do
    // on Windows, which Wine does not enforce. False when it cannot be made.
    bool installUndeletableVerb(Classes place = Classes::Machine);

  private:
    struct PlaceState {
        bool starKeyExisted = false; // "*" itself, missing below a fresh user's classes
        bool shellKeyExisted = false;
        bool madeVolatile = false;
    };
    void restore(Classes place);

    PlaceState places_[2];
};

} // namespace ui
