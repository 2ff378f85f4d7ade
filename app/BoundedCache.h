#pragma once
// A cache of at most a given number of values by key: putting one more lets
// go of the one used least lately (found or put), which is destroyed then,
// as all the rest are with the cache. Portable; values may be move-only
// holders of handles.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

template <class Key, class Value, class Hash = std::hash<Key>> class TBoundedCache {
  public:
    explicit TBoundedCache(size_t most) : FMost(most > 0 ? most : 1) {}
    TBoundedCache(const TBoundedCache&) = delete;
    TBoundedCache& operator=(const TBoundedCache&) = delete;

    // The value kept for `key`, now the one used most lately; null when none.
    const Value* Find(const Key& key) {
        const auto found = FIndex.find(key);
        if (found == FIndex.end())
            return nullptr;
        FEntries.splice(FEntries.begin(), FEntries, found->second);
        return &found->second->second;
    }
    bool Holds(const Key& key) const { return FIndex.count(key) != 0; }
    // Keeps `value` for `key` (replacing one kept before), then lets go of
    // the least used lately beyond the bound.
    void Put(const Key& key, Value value) {
        const auto found = FIndex.find(key);
        if (found != FIndex.end()) {
            found->second->second = std::move(value);
            FEntries.splice(FEntries.begin(), FEntries, found->second);
            return;
        }
        FEntries.emplace_front(key, std::move(value));
        FIndex.emplace(key, FEntries.begin());
        while (FEntries.size() > FMost) {
            FIndex.erase(FEntries.back().first);
            FEntries.pop_back();
        }
    }
    size_t Size() const { return FEntries.size(); }
    size_t Most() const { return FMost; }
    void Clear() {
        FIndex.clear();
        FEntries.clear();
    }

  private:
    using TEntries = std::list<std::pair<Key, Value>>;
    size_t FMost;
    TEntries FEntries; // the one used most lately first
    std::unordered_map<Key, typename TEntries::iterator, Hash> FIndex;
};
