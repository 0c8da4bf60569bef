// A cache that forgets its least recently used entries once their total cost passes a
// budget. Hits move the entry to the front without allocating.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace reef {

template <class Key, class Value, class Hash = std::hash<Key>, class Eq = std::equal_to<>>
class LruCache {
  public:
    using Evict = std::function<void(Value&)>;
    LruCache(size_t budget, Evict evict) : budget_(budget), evict_(std::move(evict)) {}
    ~LruCache() { Clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The value under a key (any type the hash and equality accept), or null.
    template <class K>
    Value* Find(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }
    // Stores a value (replacing one under the same key), then evicts down to the budget,
    // never the value just stored.
    Value& Put(Key key, Value value, size_t cost) {
        if (auto it = index_.find(key); it != index_.end()) Erase(it);
        order_.push_front({std::move(key), std::move(value), cost});
        index_.emplace(order_.front().key, order_.begin());
        used_ += cost;
        while (used_ > budget_ && order_.size() > 1) Erase(index_.find(order_.back().key));
        return order_.front().value;
    }
    template <class K>
    void Remove(const K& key) {
        if (auto it = index_.find(key); it != index_.end()) Erase(it);
    }
    // Removes (and evicts) every value `drop(value)` is true for.
    template <class Pred>
    void RemoveIf(Pred drop) {
        for (auto e = order_.begin(); e != order_.end();) {
            auto next = std::next(e);
            if (drop(e->value)) Erase(index_.find(e->key));
            e = next;
        }
    }
    void Clear() {
        for (auto& e : order_) evict_(e.value);
        order_.clear();
        index_.clear();
        used_ = 0;
    }
    size_t Size() const { return order_.size(); }
    size_t Cost() const { return used_; }
    size_t Budget() const { return budget_; }

  private:
    struct Entry {
        Key key;
        Value value;
        size_t cost;
    };
    using Iter = typename std::list<Entry>::iterator;
    void Erase(typename std::unordered_map<Key, Iter, Hash, Eq>::iterator it) {
        Iter e = it->second;
        index_.erase(it);
        used_ -= e->cost;
        evict_(e->value);
        order_.erase(e);
    }

    size_t budget_;
    size_t used_ = 0;
    Evict evict_;
    std::list<Entry> order_;  // most recent first
    std::unordered_map<Key, Iter, Hash, Eq> index_;
};

}  // namespace reef
