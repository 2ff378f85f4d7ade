// Forms made with new: their OnCreate and OnDestroy, and ShowModal, which
// must give back exactly the state it found, however the dialog ends.
#include "LoopDriver.h"
#include "TestForms.h"

#include "classlib/Application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using namespace testforms;

TEST(SecondForms, OnCreateRunsOnceBuiltAndOnDestroyWhenDeleted) {
    Application->Initialize();
    LifeCounts counts;
    auto* form = new TModalForm(nullptr, counts);
    EXPECT_EQ(counts.created, 1);
    EXPECT_EQ(counts.destroyed, 0);
    delete form;
    EXPECT_EQ(counts.destroyed, 1);
}

TEST(SecondForms, AnOwnedFormIsDestroyedWithItsOwnerOnce) {
    Application->Initialize();
    LifeCounts ownerCounts, ownedCounts;
    auto* owner = new TEdgeForm(nullptr, ownerCounts);
    new TModalForm(owner, ownedCounts);
    delete owner;
    EXPECT_EQ(ownedCounts.created, 1);
    EXPECT_EQ(ownedCounts.destroyed, 1);
    EXPECT_EQ(ownerCounts.destroyed, 1);
}

TEST(SecondForms, AFormThatFailedToBuildGetsNoOnDestroy) {
    Application->Initialize();
    LifeCounts counts;
    EXPECT_THROW(new TBrokenForm(nullptr, counts), Exception);
    EXPECT_EQ(counts.created, 0);
    EXPECT_EQ(counts.destroyed, 0);
}

HWND findShownWindow(const char* caption) {
    HWND window = FindWindowA(nullptr, caption);
    return window && IsWindowVisible(window) ? window : nullptr;
}

// What the windows looked like while the dialog was up.
struct DuringModal {
    std::atomic<bool> seen{false};
    std::atomic<bool> ownerEnabled{true};
    std::atomic<bool> bystanderEnabled{true};
};

class ModalCase : public ::testing::TestWithParam<bool> {};

// The dialog is ended by Escape (its cancel button); with the parameter set,
// its default button throws first (Enter) and the box is answered.
TEST_P(ModalCase, ShowModalRestoresExactlyWhatItDisabled) {
    const bool throwFirst = GetParam();
    Application->Initialize();
    Application->Title = "Tovarun";
    LifeCounts counts;
    auto owner = std::make_unique<TEdgeForm>(nullptr, counts);
    owner->Show();
    // A window that was disabled before must stay disabled after.
    HWND bystander = CreateWindowExA(0, "STATIC", "Bystander", WS_POPUP | WS_VISIBLE | WS_DISABLED,
                                     0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(bystander);

    auto* dialog = new TModalForm(owner.get(), counts);
    DuringModal during;
    loopdriver::BoxWatcher watcher;
    std::thread driver([&] {
        HWND shown = nullptr;
        for (int i = 0; i < 1500 && !shown; ++i, Sleep(10))
            shown = findShownWindow("Modal form");
        if (!shown)
            return;
        during.ownerEnabled = IsWindowEnabled(owner->Handle()) != 0;
        during.bystanderEnabled = IsWindowEnabled(bystander) != 0;
        during.seen = true;
        if (throwFirst) {
            loopdriver::postKey(shown, VK_RETURN);
            Sleep(1500); // the box comes and is answered by the watcher
        }
        loopdriver::postKey(shown, VK_ESCAPE);
    });
    const int result = dialog->ShowModal();
    driver.join();
    watcher.stop();

    ASSERT_TRUE(during.seen) << "the dialog never showed";
    EXPECT_FALSE(during.ownerEnabled) << "the owner stayed usable during the dialog";
    EXPECT_FALSE(during.bystanderEnabled);
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(IsWindowEnabled(owner->Handle())) << "the owner was not enabled again";
    EXPECT_FALSE(IsWindowEnabled(bystander)) << "a window disabled before was enabled";
    EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
    EXPECT_EQ(watcher.boxes().size(), throwFirst ? 1u : 0u);
    if (throwFirst && !watcher.boxes().empty()) {
        EXPECT_EQ(watcher.boxes()[0].text, std::string(kThrownMessage) + ".");
    }
    EXPECT_EQ(GetActiveWindow(), owner->Handle()) << "the activation did not go back";

    delete dialog;
    DestroyWindow(bystander);
}

INSTANTIATE_TEST_SUITE_P(EndedBy, ModalCase, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("ErrorThenEscape")
                                                : std::string("Escape");
                         });

} // namespace
