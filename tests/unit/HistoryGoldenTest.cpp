// The history file over two runs of the program, compared byte for byte with
// files written out by hand.
#include "TempFolder.h"

#include "classlib/Strings.h"
#include "xml/Cxmldoc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

std::string Golden(const std::string& name) {
    return ReadFileBytes(std::string(TOVARUN_GOLDEN_DIR) + "/" + name);
}

// One run's use of the history file: open or create it when the window is
// built, fill three lists, put used values on top, write everything at the end.
class HistoryRun {
  public:
    explicit HistoryRun(const std::string& fileName) {
        if (std::ifstream(fileName).good())
            doc_ = std::make_unique<CXmlDoc>(fileName);
        else
            doc_ = std::make_unique<CXmlDoc>(fileName, "tvr");
        history_.reset(doc_->GetChild("history"));
        const char* tags[3] = {"filename", "params", "workingdir"};
        for (int i = 0; i < 3; ++i) {
            nodes_[i].reset(history_->GetChild(tags[i]));
            lists_[i].SetTextStr(nodes_[i]->GetText());
        }
    }

    TStringList& List(int i) { return lists_[i]; }

    void Use(const std::string& program, const std::string& params, const std::string& dir) {
        const std::string used[3] = {program, params, dir};
        for (int i = 0; i < 3; ++i) {
            if (lists_[i].IndexOf(used[i]) < 0)
                lists_[i].Insert(0, used[i]);
        }
    }

    void Close() {
        for (int i = 0; i < 3; ++i)
            nodes_[i]->SetText(lists_[i].GetTextStr());
        doc_->Save();
    }

  private:
    std::unique_ptr<CXmlDoc> doc_;
    std::unique_ptr<CXmlNode> history_;
    std::unique_ptr<CXmlNode> nodes_[3];
    TStringList lists_[3];
};

std::vector<std::string> Items(const TStrings& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list[i]);
    return items;
}

using Items_t = std::vector<std::string>;

TEST(HistoryGolden, TwoRunsWriteTheExactFiles) {
    TempFolder folder;
    const std::string file = folder.Path("tvr.xml");

    {
        HistoryRun first(file);
        EXPECT_EQ(ReadFileBytes(file), Golden("created.xml")) << "the file is made at once";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(first.List(i).Count(), 0);
        first.Use("calc.exe", "", "");
        first.Close();
    }
    EXPECT_EQ(ReadFileBytes(file), Golden("first-run.xml"));

    {
        HistoryRun second(file);
        // The empty items stood at the start of their texts and are gone.
        EXPECT_EQ(Items(second.List(0)), Items_t({"calc.exe"}));
        EXPECT_EQ(Items(second.List(1)), Items_t());
        EXPECT_EQ(Items(second.List(2)), Items_t());
        second.Use("notepad.exe", "/view R&D.txt", "C:\\Temp");
        second.Close();
    }
    EXPECT_EQ(ReadFileBytes(file), Golden("second-run.xml"));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>({"tvr.xml"}));

    HistoryRun third(file);
    EXPECT_EQ(Items(third.List(0)), Items_t({"notepad.exe", "calc.exe"}));
    EXPECT_EQ(Items(third.List(1)), Items_t({"/view R&D.txt"}));
    EXPECT_EQ(Items(third.List(2)), Items_t({"C:\\Temp"}));
}

TEST(HistoryGolden, ClearedListsWriteEmptyElements) {
    TempFolder folder;
    const std::string file = folder.Path("tvr.xml");
    WriteFileBytes(file, Golden("second-run.xml"));
    {
        HistoryRun run(file);
        for (int i = 0; i < 3; ++i)
            run.List(i).Clear();
        run.Close();
    }
    EXPECT_EQ(ReadFileBytes(file), Golden("empty-lists.xml"));

    HistoryRun next(file);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(next.List(i).Count(), 0);
}

// A hand-made file missing an element gets it appended after the others, and
// a root with another tag is kept.
TEST(HistoryGolden, MissingElementsAreAppendedUnderAnyRoot) {
    TempFolder folder;
    const std::string file = folder.Path("tvr.xml");
    WriteFileBytes(file, "<Other>\n  <history>\n    <workingdir>D:\\</workingdir>\n"
                         "    <filename>a.exe\nb.exe</filename>\n  </history>\n</Other>\n");
    {
        HistoryRun run(file);
        EXPECT_EQ(Items(run.List(0)), Items_t({"a.exe", "b.exe"}));
        EXPECT_EQ(Items(run.List(2)), Items_t({"D:\\"}));
        run.Close();
    }
    EXPECT_EQ(ReadFileBytes(file), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                   "<Other><history><workingdir>D:\\\r\n</workingdir>\n"
                                   "<filename>a.exe\r\nb.exe\r\n</filename>\n"
                                   "<params></params>\n</history>\n</Other>\n");
}

} // namespace
