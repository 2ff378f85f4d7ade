// The main window's message filter, asked of a recorder: Wine lets every drop
// through whatever the filter says, so only the request can be checked here.
#include "app/DropFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FilterCall {
    HWND window;
    UINT message;
    DWORD action;
    bool withStatus;
};

// The calls that reached the recorder, and which message it refuses.
std::vector<FilterCall> recorded;
UINT refusedMessage = 0;

BOOL WINAPI RecordFilterCall(HWND window, UINT message, DWORD action, PCHANGEFILTERSTRUCT status) {
    recorded.push_back({window, message, action, status != nullptr});
    return message != refusedMessage;
}

TEST(DropFilter, ExplorersDropMessagesAreLetThroughToTheWindow) {
    constexpr UINT kCopyGlobalData = 0x0049;
    const auto window = reinterpret_cast<HWND>(0x1234);
    for (UINT refused : {0u, static_cast<UINT>(WM_COPYDATA)}) {
        SCOPED_TRACE(refused ? "the system refuses WM_COPYDATA" : "the system allows all");
        recorded.clear();
        refusedMessage = refused;
        EXPECT_EQ(LetDropsThrough(window, RecordFilterCall), refused == 0);
        std::vector<UINT> messages;
        for (const FilterCall& call : recorded) {
            EXPECT_EQ(call.window, window);
            EXPECT_EQ(call.action, static_cast<DWORD>(MSGFLT_ALLOW));
            EXPECT_FALSE(call.withStatus);
            messages.push_back(call.message);
        }
        // A refusal stops nothing: every message is still asked for.
        EXPECT_EQ(messages, (std::vector<UINT>{WM_DROPFILES, WM_COPYDATA, kCopyGlobalData}));
    }
}

} // namespace
