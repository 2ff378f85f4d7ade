// The typed folder's entries come from a worker thread: the keystroke ranks
// what is there already and never waits for a listing (a dead network share
// takes the system tens of seconds); the newest request's entries join the
// rows when they arrive, and older ones are dropped. Here the listing is a
// seam that blocks until the test lets it go.
#include "MessageSink.h"
#include "TestForms.h"

#include "app/FieldSuggestions.h"
#include "classlib/Application.h"
#include "winsys/NewestResult.h"
#include "winsys/WinHandles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr UINT kArrived = WM_APP + 7;

TEST(NewestResult, KeepsOnlyTheNewestWorksResultAndAnnouncesIt) {
    MessageSink sink{kArrived};
    ASSERT_TRUE(sink.window());
    auto result = std::make_unique<TNewestResult<int>>();
    result->AnnounceTo(sink.window(), kArrived);

    const auto older = result->Begin();
    const auto newer = result->Begin();
    bool olderKept = true, newerKept = false;
    std::thread([&] { newerKept = newer.Deliver(2); }).join();
    std::thread([&] { olderKept = older.Deliver(1); }).join();
    EXPECT_TRUE(newerKept);
    EXPECT_FALSE(olderKept) << "an older request's result came after the newer one's";
    EXPECT_TRUE(sink.received(0));
    EXPECT_FALSE(sink.received(0)) << "the dropped result was announced";
    EXPECT_EQ(result->Take(), 2);
    EXPECT_EQ(result->Take(), std::nullopt) << "a result is taken once";

    // A result not taken yet goes with the next request, and with a cancel.
    EXPECT_TRUE(result->Begin().Deliver(3));
    const auto afterCancel = result->Begin();
    result->Cancel();
    EXPECT_FALSE(afterCancel.Deliver(4));
    EXPECT_EQ(result->Take(), std::nullopt);

    // A worker that outlives the owner delivers to nobody.
    const auto orphan = result->Begin();
    result.reset();
    EXPECT_FALSE(orphan.Deliver(5));
    sink.received(0);
    sink.received(0);
    EXPECT_FALSE(sink.received(50)) << "a result was announced after its owner went";
}

// Lists "slow\" only when let go; any other folder at once.
class SlowLister {
  public:
    SlowLister() : letGo_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    TFieldSuggestions::TFolderLister lister() {
        HANDLE letGo = letGo_.Get();
        auto slowReturned = slowReturned_;
        return [letGo, slowReturned](const std::wstring& folder, bool) {
            if (folder != L"slow\\")
                return std::vector<std::wstring>{folder + L"alpha.txt", folder + L"alps"};
            WaitForSingleObject(letGo, 30000);
            ++*slowReturned;
            return std::vector<std::wstring>{folder + L"late.txt"};
        };
    }
    void letGo() { SetEvent(letGo_.Get()); }
    bool slowReturned(int count) const {
        for (int i = 0; i < 1000 && *slowReturned_ < count; ++i)
            Sleep(10);
        return *slowReturned_ >= count;
    }

  private:
    winsys::TKernelHandle letGo_;
    std::shared_ptr<std::atomic<int>> slowReturned_ = std::make_shared<std::atomic<int>>(0);
};

class FolderWorker : public ::testing::Test {
  protected:
    void SetUp() override {
        Application->Initialize();
        form_ = std::make_unique<testforms::TDpiForm>(nullptr);
        field_ = form_->Combo;
        field_->Items()->Add("slow\\history.txt");
        suggestions_ = std::make_unique<TFieldSuggestions>(lister_.lister());
        suggestions_->AnnounceArrivalsTo(sink_.window(), kArrived);
    }
    void TearDown() override {
        // A worker still blocked must not keep the test waiting.
        lister_.letGo();
    }

    std::vector<AnsiString> rank(const AnsiString& typed) {
        field_->SetText(typed);
        return suggestions_->Rank(*field_, TFolderSuggestions::FilesAndFolders, nullptr);
    }

    MessageSink sink_{kArrived};
    SlowLister lister_;
    std::unique_ptr<testforms::TDpiForm> form_;
    TComboBox* field_ = nullptr;
    std::unique_ptr<TFieldSuggestions> suggestions_;
};

using Rows = std::vector<AnsiString>;

TEST_F(FolderWorker, TheKeystrokeRanksWhileTheListingHangsAndTheNewestListingWins) {
    // The listing of "slow\" hangs: the keystroke is ranked all the same.
    EXPECT_EQ(rank("slow\\"), Rows{"slow\\history.txt"});
    EXPECT_FALSE(sink_.received(0));
    EXPECT_FALSE(suggestions_->TakeArrivals());

    // Typed on into another folder: its entries arrive and join the rows.
    EXPECT_EQ(rank("fast\\al"), Rows());
    ASSERT_TRUE(sink_.received(10000)) << "the newer listing never arrived";
    EXPECT_TRUE(suggestions_->TakeArrivals());
    EXPECT_TRUE(suggestions_->Wanted());
    EXPECT_EQ(rank("fast\\al"), (Rows{"fast\\alpha.txt", "fast\\alps"}));

    // The hung listing ends at last: its entries are dropped.
    lister_.letGo();
    ASSERT_TRUE(lister_.slowReturned(1));
    EXPECT_FALSE(sink_.received(300)) << "the older listing was announced";
    EXPECT_FALSE(suggestions_->TakeArrivals());
    EXPECT_EQ(rank("fast\\alp"), (Rows{"fast\\alpha.txt", "fast\\alps"}));
}

TEST_F(FolderWorker, ListingsForAFieldThatLostTheFocusOrForAGoneOwnerAreDropped) {
    // The field lost the focus while its folder was listed.
    rank("slow\\");
    suggestions_->Forget();
    EXPECT_FALSE(suggestions_->Wanted());
    lister_.letGo();
    ASSERT_TRUE(lister_.slowReturned(1));
    EXPECT_FALSE(sink_.received(300));
    EXPECT_FALSE(suggestions_->TakeArrivals());
}

TEST_F(FolderWorker, TheOwnerGoesAtOnceWhileAListingHangs) {
    rank("slow\\");
    // Returns with the listing still blocked: nothing waits for the worker.
    suggestions_.reset();
    lister_.letGo();
    ASSERT_TRUE(lister_.slowReturned(1));
    EXPECT_FALSE(sink_.received(300)) << "a listing was announced after its owner went";
}

} // namespace
