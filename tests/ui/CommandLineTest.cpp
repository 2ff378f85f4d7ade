// The first command-line argument lands in the program field, split by the
// program's own rule: blanks end an argument outside quotes, quotes vanish.
#include "TovarunSession.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

struct ArgumentCase {
    const char* arguments; // after the program's own name
    const char* programText;
};

TEST(CommandLine, TheFirstArgumentAloneLandsInTheProgramField) {
    const ArgumentCase cases[] = {
        {"", ""},
        {"\"C:\\Some Folder\\my file.txt\"", "C:\\Some Folder\\my file.txt"},
        {"\"C:\\Some Folder\\my file.txt\" second", "C:\\Some Folder\\my file.txt"},
        {"C:\\file.txt word", "C:\\file.txt"},
        {"  \"\" after-empty-quotes", "after-empty-quotes"},
        {"part\"ly quot\"ed", "partly quoted"},
        // Only the exact lower-case switches are switches.
        {"/Install", "/Install"},
        {"-uninstall", "-uninstall"},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(std::string("arguments: ") + c.arguments);
        TovarunSession session(c.arguments);
        EXPECT_EQ(session.text(Control::Program), c.programText);
        EXPECT_EQ(session.text(Control::Parameters), "") << "a later argument went on";
        EXPECT_EQ(session.text(Control::WorkingDir), "");
    }
}

} // namespace
} // namespace ui
