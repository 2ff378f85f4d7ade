// Files that cannot be read or written: the exact messages, and that a failed
// save leaves the old file whole and the document ready to be saved again.
#include "TempFolder.h"

#include "classlib/Exception.h"
#include "xml/Cxmldoc.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Written out here so that a change of wording in the program fails the tests. Just the save
// message ends with a full stop.
const char kLoadError[] = "Unable to load XML data from file";
const char kCreateError[] = "Unable to create XML document";
const char kSaveError[] = "Unable to save XML data to file.";

// Turns the outcome into text, so a call that raises nothing fails the comparison with a readable
// result. Exceptions of other types pass through and fail the test by themselves.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message;
    }
    return "(nothing raised)";
}

// What stands at the path before loading: a file with the given content, nothing at all, or a
// folder of that name.
enum class Place { File, Missing, Folder };

struct LoadCase {
    const char* name;
    Place place;
    std::string content;
};

class LoadFails : public testing::TestWithParam<LoadCase> {};

// The constructor with one argument does the loading, so the exception comes from there. Every
// cause, from a missing file to a wrong end tag, must give the same message.
TEST_P(LoadFails, RaisesTheLoadMessage) {
    const LoadCase& c = GetParam();
    TempFolder folder;
    const std::string file = folder.Path("tvr.xml");
    if (c.place == Place::File)
        WriteFileBytes(file, c.content);
    else if (c.place == Place::Folder)
        MakeFolder(file);
    EXPECT_EQ(MessageOf([&] { CXmlDoc doc(file); }), kLoadError);
}

// Nested(2) gives "<e><e></e></e>". The markup is well formed at every depth above 0, so depth is
// the one reason a load can fail on it.
std::string Nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<e>";
        close += "</e>";
    }
    return open + close;
}

// Well-formed text without a root element, such as a lone comment or declaration, fails like
// broken markup does. End tags must match in case too.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadFails,
    testing::Values(LoadCase{"Empty", Place::File, ""},
                    LoadCase{"BlanksOnly", Place::File, " \r\n\t"},
                    LoadCase{"TextWithoutElement", Place::File, "calc.exe\r\n"},
                    LoadCase{"DeclarationOnly", Place::File, "<?xml version=\"1.0\"?>\n"},
                    LoadCase{"CommentOnly", Place::File, "<!-- <tvr></tvr> -->"},
                    LoadCase{"CutShort", Place::File, "<tvr><history><filename>calc"},
                    LoadCase{"CutInsideATag", Place::File, "<tvr><hist"},
                    LoadCase{"WrongEndTag", Place::File, "<tvr><a>x</b></tvr>"},
                    LoadCase{"EndTagOfAnotherCase", Place::File, "<tvr></TVR>"},
                    LoadCase{"AttributeWithoutValue", Place::File, "<tvr a></tvr>"},
                    LoadCase{"UnclosedComment", Place::File, "<tvr><!-- x</tvr>"},
                    LoadCase{"NestedTooDeep", Place::File, Nested(5000)},
                    LoadCase{"MissingFile", Place::Missing, ""},
                    LoadCase{"FolderInItsPlace", Place::Folder, ""}),
    CaseName());

// Together with the NestedTooDeep case this puts the depth limit somewhere from 500 up to 5000.
TEST(CXmlDoc, DeepButReasonableNestingLoads) {
    TempFolder folder;
    const std::string file = folder.Path("deep.xml");
    WriteFileBytes(file, Nested(500));
    CXmlDoc doc(file);
    EXPECT_TRUE(doc.HasChild("e"));
}

// The constructor with two arguments creates the file at once, so it fails before any Save.
TEST(CXmlDoc, CreateFailsWhereNoFileCanBeMade) {
    TempFolder folder;
    const std::string asFolder = folder.Path("tvr.xml");
    MakeFolder(asFolder);
    EXPECT_EQ(MessageOf([&] { CXmlDoc doc(asFolder, "tvr"); }), kCreateError);
    EXPECT_TRUE(std::filesystem::is_directory(asFolder));

    // The missing folder must not be created on the way; the listing below would show it, as it
    // would a leftover temporary file.
    const std::string inMissingFolder = folder.Path("missing") + "/tvr.xml";
    EXPECT_EQ(MessageOf([&] { CXmlDoc doc(inMissingFolder, "tvr"); }), kCreateError);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>({"tvr.xml"}));
}

// The save that fails must not touch the old file, must leave no temporary
// file behind, and must leave the document as it was, so a later save works.
class FailedSave : public testing::Test {
  protected:
    // Leaves "old" on disk and "new" in memory alone, so a test can tell which of the two a failed
    // save touched. The root starts empty, so GetChild appends the element here.
    FailedSave() : file_(folder_.Path("tvr.xml")) {
        doc_ = std::make_unique<CXmlDoc>(file_, "tvr");
        list_.reset(doc_->GetChild("filename"));
        list_->SetText("old\r\n");
        doc_->Save();
        oldBytes_ = ReadFileBytes(file_);
        list_->SetText("new\r\n");
    }

    // Leaves out the content of what stands at the path, since that differs between the tests and
    // each checks its own.
    void ExpectSaveFailsHarmlessly() {
        EXPECT_EQ(MessageOf([&] { doc_->Save(); }), kSaveError);
        EXPECT_EQ(list_->GetText(), "new\r\n");
        EXPECT_EQ(folder_.Entries(), std::vector<std::string>({"tvr.xml"}));
    }

    // Saves the same document object without setting the text again, which shows that the failure
    // left it usable.
    void ExpectSavedAgain() {
        EXPECT_TRUE(doc_->Save());
        EXPECT_EQ(ReadFileBytes(file_), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                        "<tvr><filename>new\r\n</filename>\n</tvr>\n");
        EXPECT_EQ(folder_.Entries(), std::vector<std::string>({"tvr.xml"}));
    }

    // The order of the members matters: file_ is built from folder_, and destruction runs
    // backwards, so the node goes before its document and the folder goes last.
    TempFolder folder_;
    std::string file_;
    std::unique_ptr<CXmlDoc> doc_;
    std::unique_ptr<CXmlNode> list_;
    std::string oldBytes_;
};

TEST_F(FailedSave, ReadOnlyFileIsRefusedAndKept) {
    SetReadOnly(file_, true);
    ExpectSaveFailsHarmlessly();
    EXPECT_EQ(ReadFileBytes(file_), oldBytes_);
    // Must come before the second save, which would otherwise be refused as well.
    SetReadOnly(file_, false);
    ExpectSavedAgain();
}

TEST_F(FailedSave, FolderInPlaceOfTheFileIsKept) {
    // A folder can't be made while a file holds the name.
    std::filesystem::remove(file_);
    MakeFolder(file_);
    // With a file inside, a save that removed or replaced the folder would be noticed.
    WriteFileBytes(folder_.Path("tvr.xml/inside.txt"), "kept");
    ExpectSaveFailsHarmlessly();
    EXPECT_EQ(ReadFileBytes(folder_.Path("tvr.xml/inside.txt")), "kept");
    // Frees the name, so the save that follows has to make the file anew rather than replace one.
    std::filesystem::remove_all(file_);
    ExpectSavedAgain();
}

} // namespace
