// The bounded cache that keeps the suggestions' icons: its bound, which
// value it lets go of, and that every value it lets go of is destroyed.
#include "app/BoundedCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A move-only value that records its destruction, as an icon holder does.
class Counted {
  public:
    Counted(int id, std::vector<int>& destroyed) : FId(id), FDestroyed(&destroyed) {}
    Counted(Counted&& other) noexcept
        : FId(other.FId), FDestroyed(std::exchange(other.FDestroyed, nullptr)) {}
    Counted& operator=(Counted&& other) noexcept {
        Destroy();
        FId = other.FId;
        FDestroyed = std::exchange(other.FDestroyed, nullptr);
        return *this;
    }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() { Destroy(); }
    int Id() const { return FId; }

  private:
    void Destroy() {
        if (FDestroyed)
            FDestroyed->push_back(FId);
        FDestroyed = nullptr;
    }
    int FId;
    std::vector<int>* FDestroyed;
};

using Cache = TBoundedCache<std::string, Counted>;

TEST(IconCache, KeepsAtMostItsBoundAndLetsGoOfTheLeastUsedLately) {
    std::vector<int> destroyed;
    Cache cache(3);
    cache.Put("a", Counted(1, destroyed));
    cache.Put("b", Counted(2, destroyed));
    cache.Put("c", Counted(3, destroyed));
    // Finding "a" makes "b" the least used lately.
    ASSERT_NE(cache.Find("a"), nullptr);
    cache.Put("d", Counted(4, destroyed));
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(destroyed, std::vector<int>{2});
    EXPECT_EQ(cache.Find("b"), nullptr);
    for (const char* kept : {"a", "c", "d"})
        EXPECT_TRUE(cache.Holds(kept)) << kept;
    // Then "c": "a" and "d" were used since.
    cache.Put("e", Counted(5, destroyed));
    EXPECT_EQ(destroyed, (std::vector<int>{2, 3}));
}

TEST(IconCache, PuttingAKeyAgainReplacesItsValueAndDestroysTheOldOne) {
    std::vector<int> destroyed;
    Cache cache(2);
    cache.Put("a", Counted(1, destroyed));
    cache.Put("b", Counted(2, destroyed));
    cache.Put("a", Counted(3, destroyed));
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(destroyed, std::vector<int>{1});
    ASSERT_NE(cache.Find("a"), nullptr);
    EXPECT_EQ(cache.Find("a")->Id(), 3);
    // Put again, "a" is the one used most lately: "b" goes.
    cache.Put("c", Counted(4, destroyed));
    EXPECT_FALSE(cache.Holds("b"));
    EXPECT_TRUE(cache.Holds("a"));
}

TEST(IconCache, DestroysEveryValueOnceWhateverItsLoad) {
    std::vector<int> destroyed;
    {
        Cache cache(16);
        // A hundred rankings of 16 rows over 40 different icons.
        int next = 0;
        for (int ranking = 0; ranking < 100; ++ranking)
            for (int row = 0; row < 16; ++row) {
                const std::string key = std::to_string((ranking * 7 + row) % 40);
                if (!cache.Find(key))
                    cache.Put(key, Counted(next++, destroyed));
            }
        EXPECT_EQ(cache.Size(), 16u);
        EXPECT_EQ(destroyed.size(), static_cast<size_t>(next) - 16);
        cache.Clear();
        EXPECT_EQ(destroyed.size(), static_cast<size_t>(next));
        cache.Put("last", Counted(next++, destroyed));
    }
    std::vector<int> sorted = destroyed;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> every(sorted.size());
    for (size_t i = 0; i < every.size(); ++i)
        every[i] = static_cast<int>(i);
    EXPECT_EQ(sorted, every) << "each value destroyed exactly once";
}

} // namespace
