// The registry class against the real registry, below a scratch key of the
// current user that each test removes again.
#include "classlib/Exception.h"
#include "classlib/Registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class Registry : public ::testing::Test {
  public:
    Registry()
        : base_("Software\\Tovarun tests\\registry-" + std::to_string(GetCurrentProcessId())) {}
    ~Registry() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, base_.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, base_.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Tovarun tests"); // when no other run uses it
    }

    std::string path(const std::string& below) const { return base_ + "\\" + below; }

    bool exists(const std::string& below) const {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path(below).c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    void create(const std::string& below, DWORD options = REG_OPTION_NON_VOLATILE) const {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path(below).c_str(), 0, nullptr, options,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "mark", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
        RegCloseKey(key);
    }

    // A value as stored: its type and all its bytes.
    bool read(const std::string& below, const char* name, DWORD& type, std::string& bytes) const {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path(below).c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return false;
        char buffer[1024];
        DWORD size = sizeof buffer;
        const bool read = RegQueryValueExA(key, name, nullptr, &type,
                                           reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS;
        RegCloseKey(key);
        bytes.assign(buffer, read ? size : 0);
        return read;
    }

    // A registry object on the scratch key, below HKEY_CURRENT_USER.
    void open(TRegistry& registry, const std::string& below = "") const {
        registry.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKey(below.empty() ? base_ : path(below), true));
    }

    // Whether a key handle is still open.
    static bool isOpen(HKEY key) {
        return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }

  private:
    std::string base_;
};

TEST_F(Registry, OpenKeyMakesEveryMissingKeyOnThePathOnlyWhenAllowed) {
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_FALSE(registry.OpenKey(path("a\\b\\c"), false));
    EXPECT_EQ(registry.LastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry.CurrentKey(), nullptr);
    EXPECT_FALSE(exists("a"));

    ASSERT_TRUE(registry.OpenKey(path("a\\b\\c"), true));
    EXPECT_NE(registry.CurrentKey(), nullptr);
    EXPECT_TRUE(exists("a\\b\\c"));

    // Relative to the open key; a leading backslash starts from the root.
    ASSERT_TRUE(registry.OpenKey("d", true));
    EXPECT_TRUE(exists("a\\b\\c\\d"));
    ASSERT_TRUE(registry.OpenKey("\\" + path("e"), true));
    EXPECT_TRUE(exists("e"));
    EXPECT_FALSE(exists("a\\b\\c\\d\\" + path("e")));
}

TEST_F(Registry, EveryKeyItOpensIsClosedWhenReplacedOrDestroyed) {
    HKEY first = nullptr;
    HKEY second = nullptr;
    HKEY third = nullptr;
    {
        TRegistry registry;
        open(registry, "one");
        first = registry.CurrentKey();
        open(registry, "two"); // closes the key of "one"
        second = registry.CurrentKey();
        EXPECT_FALSE(isOpen(first));
        EXPECT_TRUE(isOpen(second));
        registry.SetRootKey(HKEY_LOCAL_MACHINE); // a new root closes the open key
        EXPECT_FALSE(isOpen(second));
        EXPECT_EQ(registry.CurrentKey(), nullptr);
        open(registry, "three");
        third = registry.CurrentKey();
        ASSERT_TRUE(isOpen(third));
    }
    EXPECT_FALSE(isOpen(third)) << "the destructor left its key open";
}

struct WriteCase {
    const char* name;
    const char* value;
};

TEST_F(Registry, WriteStringStoresAStringWithItsTerminatingZero) {
    const WriteCase cases[] = {
        {"", "\"C:\\Program Files\\tovarun.exe\" \"%1\""}, // the default value
        {"Named", "x"},
        {"Empty", ""},
        {"", "shorter"}, // overwrites the longer one without a trace of it
    };
    TRegistry registry;
    open(registry);
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(std::string("name '") + c.name + "', value '" + c.value + "'");
        registry.WriteString(c.name, c.value);
        DWORD type = 0;
        std::string bytes;
        ASSERT_TRUE(read("", c.name, type, bytes));
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(bytes, std::string(c.value) + '\0');
    }
}

struct FailedWriteCase {
    const char* what;
    const char* name;
    // Brings the registry object to a state in which the write must fail.
    std::function<void(const Registry&, TRegistry&)> arrange;
    LONG error;
};

TEST_F(Registry, WriteStringRaisesWithTheValueNameAndKeepsTheError) {
    const FailedWriteCase cases[] = {
        {"no key open", "Name", [](const Registry&, TRegistry&) {}, ERROR_SUCCESS},
        {"the open key deleted", "",
         [](const Registry& test, TRegistry& registry) {
             test.open(registry, "doomed");
             RegDeleteKeyA(HKEY_CURRENT_USER, test.path("doomed").c_str());
         },
         ERROR_KEY_DELETED},
        // The registry refuses an ordinary key below a volatile one, as it
        // refuses a key where the user may not write.
        {"below a volatile key", "",
         [](const Registry& test, TRegistry& registry) {
             test.create("volatile", REG_OPTION_VOLATILE);
             registry.SetRootKey(HKEY_CURRENT_USER);
             EXPECT_FALSE(registry.OpenKey(test.path("volatile\\command"), true));
         },
         ERROR_CHILD_MUST_BE_VOLATILE},
    };
    for (const FailedWriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        TRegistry registry;
        c.arrange(*this, registry);
        try {
            registry.WriteString(c.name, "value");
            ADD_FAILURE() << "no exception";
        } catch (const ERegistryException& error) {
            EXPECT_EQ(error.Message, std::string("Failed to set data for '") + c.name + "'");
        }
        if (c.error != ERROR_SUCCESS) {
            EXPECT_EQ(registry.LastError(), c.error);
        }
    }
}

TEST_F(Registry, KeyExistsLooksWithoutMakingAnything) {
    create("parent\\child");
    TRegistry registry;
    open(registry, "parent");
    EXPECT_TRUE(registry.KeyExists("child"));
    EXPECT_FALSE(registry.KeyExists("missing"));
    EXPECT_EQ(registry.LastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(exists("parent\\missing"));

    TRegistry fromRoot; // no key open: names are looked up below the root
    fromRoot.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_TRUE(fromRoot.KeyExists(path("parent\\child")));
}

TEST_F(Registry, OpenKeyReadOnlyLooksAndDeletesButMakesAndWritesNothing) {
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_FALSE(registry.OpenKeyReadOnly(path("shell")));
    EXPECT_EQ(registry.LastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry.CurrentKey(), nullptr);
    EXPECT_FALSE(exists("shell")) << "a missing key was made";

    create("shell\\verb\\command");
    ASSERT_TRUE(registry.OpenKeyReadOnly(path("shell")));
    EXPECT_TRUE(registry.KeyExists("verb"));
    // The key was opened without the right to change its values.
    EXPECT_THROW(registry.WriteString("", "value"), ERegistryException);
    EXPECT_EQ(registry.LastError(), ERROR_ACCESS_DENIED);
    DWORD type = 0;
    std::string bytes;
    EXPECT_FALSE(read("shell", "", type, bytes));
    // Deleting a subkey asks nothing of the parent's rights.
    EXPECT_TRUE(registry.DeleteKey("verb"));
    EXPECT_FALSE(exists("shell\\verb"));
}

TEST_F(Registry, DeleteKeyRemovesTheWholeTreeBelowTheName) {
    create("shell\\verb\\command\\deeper\\deepest");
    create("shell\\verb\\ddeexec");
    create("shell\\sibling");
    TRegistry registry;
    open(registry, "shell");
    EXPECT_TRUE(registry.DeleteKey("verb"));
    EXPECT_FALSE(exists("shell\\verb"));
    EXPECT_TRUE(exists("shell\\sibling"));
    EXPECT_TRUE(exists("shell"));

    EXPECT_FALSE(registry.DeleteKey("verb")) << "deleted a key that is not there";
    EXPECT_EQ(registry.LastError(), ERROR_FILE_NOT_FOUND);
    // An empty name would stand for the open key itself.
    EXPECT_FALSE(registry.DeleteKey(""));
    EXPECT_TRUE(exists("shell\\sibling"));
}

} // namespace
