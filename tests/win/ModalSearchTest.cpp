// ShowModal collects the windows that it disables through a callback of the
// system (EnumThreadWindows). An allocation that fails there must not unwind
// through the system's code: the search stops and the modal loop goes on.
#include "TestForms.h"

#include "classlib/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

namespace {

// Allocations of this thread that are still to fail, counted down.
thread_local int allocationsToFail = 0;

} // namespace

// Every allocation of the test program comes here: it fails on request.
void* operator new(std::size_t size) {
    if (allocationsToFail > 0) {
        --allocationsToFail;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

namespace {

using namespace testforms;

TEST(ModalSearch, AFailedAllocationWhileCollectingTheWindowsToDisableIsNoError) {
    Application->Initialize();
    LifeCounts counts;
    auto owner = std::make_unique<TEdgeForm>(nullptr, counts);
    owner->Show(); // the search finds it: its entry is the first allocation
    auto dialog = std::make_unique<TModalForm>(owner.get(), counts);
    // Waits in the queue until the modal loop runs, then ends it.
    PostMessageA(dialog->Handle(), WM_CLOSE, 0, 0);

    int result = -1;
    allocationsToFail = 1;
    EXPECT_NO_THROW(result = dialog->ShowModal());
    allocationsToFail = 0;

    EXPECT_EQ(result, mrCancel) << "the modal loop did not run";
    EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
}

} // namespace
