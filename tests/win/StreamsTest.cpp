// The resource and file streams: every byte of a resource read in pieces, a
// file made anew in create mode (an older, longer one emptied first), and the
// errors raised when there is nothing to read or nowhere to write.
#include "classlib/Classes.h"
#include "classlib/Exception.h"
#include "classlib/Resources.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourceStream, ReadsEveryByteOfTheResourceInPieces) {
    TResourceStream stream(GetModuleHandleA(nullptr), "EDGEFORM", RT_RCDATA);
    const AnsiString expected = LoadResourceText("EDGEFORM", RT_RCDATA);
    ASSERT_EQ(stream.Size(), expected.size());
    AnsiString read;
    char piece[7];
    for (std::size_t got; (got = stream.Read(piece, sizeof piece)) > 0;)
        read.append(piece, got);
    EXPECT_EQ(read, expected);
    // Past the end nothing more comes, and a whole buffer that is not there raises.
    EXPECT_EQ(stream.Read(piece, sizeof piece), 0u);
    EXPECT_THROW(stream.ReadBuffer(piece, 1), Exception);
}

TEST(ResourceStream, RaisesForAMissingResource) {
    EXPECT_THROW(TResourceStream(GetModuleHandleA(nullptr), "NO_SUCH_RESOURCE", RT_RCDATA),
                 Exception);
}

TEST(FileStream, CreateModeReplacesWhatTheFileHeld) {
    ui::TestFolder folder;
    const std::string path = folder.writeFile("old.bat", "an older and much longer text\r\n");
    {
        TFileStream stream(path, fmCreate);
        stream.WriteBuffer("new", 3);
        EXPECT_EQ(stream.Size(), 3u);
    }
    std::string bytes;
    ASSERT_TRUE(ui::readWholeFile(path, bytes));
    EXPECT_EQ(bytes, "new");
}

TEST(FileStream, RaisesWithTheNameWhenTheFileCannotBeCreated) {
    ui::TestFolder folder;
    const std::string path = folder.file("missing folder\\x.bat");
    try {
        TFileStream stream(path, fmCreate);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message, "Cannot create file \"" + path + "\"");
    }
}

} // namespace
