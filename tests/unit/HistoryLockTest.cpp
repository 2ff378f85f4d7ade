// The name of the lock that copies sharing one tvr.xml take turns by: one
// name per file, however its path is spelled, and always a valid mutex name.
#include "app/HistoryLock.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct NameCase {
    const char* name;
    std::wstring path;
    std::wstring lockName;
};

class LockName : public testing::TestWithParam<NameCase> {};

TEST_P(LockName, IsTheSessionsNameWithSlashesForBackslashes) {
    EXPECT_EQ(HistoryLockNameForPath(GetParam().path), GetParam().lockName);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LockName,
    testing::Values(NameCase{"Drive", L"C:\\TOOLS\\TVR.XML",
                             L"Local\\Tovarun history C:/TOOLS/TVR.XML"},
                    NameCase{"Share", L"\\\\SERVER\\SHARE\\TVR.XML",
                             L"Local\\Tovarun history //SERVER/SHARE/TVR.XML"},
                    NameCase{"NonAscii", L"D:\\\u00C9T\u00C9\\\u4E2D\\TVR.XML",
                             L"Local\\Tovarun history D:/\u00C9T\u00C9/\u4E2D/TVR.XML"},
                    // The longest name that Windows takes: 259 characters.
                    NameCase{"LongestReadable", L"C:\\" + std::wstring(234, L'A'),
                             L"Local\\Tovarun history C:/" + std::wstring(234, L'A')}),
    CaseName());

TEST(LockName, APathTooLongForANameGivesAShortOneOfItsOwn) {
    const std::wstring longPath = L"C:\\" + std::wstring(235, L'A');
    std::wstring otherPath = longPath;
    otherPath.back() = L'B';
    const std::wstring name = HistoryLockNameForPath(longPath);
    EXPECT_LE(name.size(), 259u);
    EXPECT_EQ(name.rfind(L"Local\\Tovarun history ", 0), 0u);
    EXPECT_EQ(std::count(name.begin(), name.end(), L'\\'), 1);
    EXPECT_EQ(HistoryLockNameForPath(longPath), name);
    EXPECT_NE(HistoryLockNameForPath(otherPath), name);
}

#ifdef _WIN32
// Copies of one folder may be started through paths spelled differently.
TEST(LockName, EverySpellingOfOnePathGivesOneName) {
    const std::wstring name = HistoryLockName(L"C:\\Tools\\tvr.xml");
    EXPECT_EQ(name, L"Local\\Tovarun history c:/tools/tvr.xml");
    EXPECT_EQ(HistoryLockName(L"c:\\tools\\TVR.xml"), name);
    EXPECT_EQ(HistoryLockName(L"C:/Tools/Sub/../tvr.xml"), name);
    EXPECT_NE(HistoryLockName(L"C:\\Tools\\Sub\\tvr.xml"), name);
}
#endif

} // namespace
