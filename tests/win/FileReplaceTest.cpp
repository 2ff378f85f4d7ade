// Saving over a file that another process holds open for a moment. The
// system refuses to replace it until it is closed; the save waits up to a
// second for that.
#include "xmlkit/FileRead.h"
#include "xmlkit/FileReplace.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <future>
#include <string>

namespace {

class HeldFile : public testing::Test {
  protected:
    void SetUp() override {
        char folder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        char name[MAX_PATH] = {};
        ASSERT_NE(GetTempFileNameA(folder, "rpl", 0, name), 0u);
        path_ = name;
        ASSERT_TRUE(xmlkit::ReplaceFileWith(path_, "old"));
    }
    void TearDown() override { DeleteFileA(path_.c_str()); }

    // Opens the file for reading with `sharing`.
    HANDLE hold(DWORD sharing) const {
        return CreateFileA(path_.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    std::string contents() const {
        xmlkit::FileBytes bytes;
        if (!xmlkit::ReadWholeFile(path_, bytes))
            return "<unreadable>";
        return std::string(bytes.data.get(), bytes.size);
    }

    std::string path_;
};

// A reader that lets go within the second: the save goes through then. Under
// Wine a replace is refused while the file is open at all, delete sharing or
// not; Windows lets it through when the reader shares deletion.
TEST_F(HeldFile, ASaveWaitsForAReaderThatLetsGo) {
    const struct {
        const char* reader;
        DWORD sharing;
    } readers[] = {{"an older copy's, without delete sharing", FILE_SHARE_READ | FILE_SHARE_WRITE},
                   {"the program's own", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}};
    for (const auto& r : readers) {
        SCOPED_TRACE(r.reader);
        ASSERT_TRUE(xmlkit::ReplaceFileWith(path_, "old"));
        const HANDLE reader = hold(r.sharing);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        std::future<bool> saved = std::async(
            std::launch::async, [this] { return xmlkit::ReplaceFileWith(path_, "new"); });
        saved.wait_for(std::chrono::milliseconds(300));
        CloseHandle(reader);
        EXPECT_TRUE(saved.get());
        EXPECT_EQ(contents(), "new");
    }
}

// A reader that holds it for longer than the second: the save fails and the
// old file stays whole.
TEST_F(HeldFile, ASaveGivesUpAfterASecondAndKeepsTheOldFile) {
    const HANDLE reader = hold(FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    const bool saved = xmlkit::ReplaceFileWith(path_, "new");
    CloseHandle(reader);
    EXPECT_FALSE(saved);
    EXPECT_EQ(contents(), "old");
}

} // namespace
