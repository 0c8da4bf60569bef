// An ordered list of callbacks that is safe to change while it is being called.
//
// Invoke calls the list as it was when the call began: callbacks added meanwhile run from
// the next call on, removed ones still run in this call. The list is shared copy-on-write,
// so invoking allocates nothing; adding and removing copy it.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "events/callback.h"

namespace BrinEvents {

template <class... Args>
class CallbackList {
  public:
    using Item = Callback<Args...>;

    // Appends, even when the callback is already in the list.
    void Add(const Item& cb) {
        auto next = std::make_shared<std::vector<Item>>(items_ ? *items_ : std::vector<Item>{});
        next->push_back(cb);
        items_ = std::move(next);
    }
    // Removes the last occurrence; false when the callback is not in the list.
    bool RemoveLast(const Item& cb) {
        if (!items_) return false;
        auto it = std::find(items_->rbegin(), items_->rend(), cb);
        if (it == items_->rend()) return false;
        auto next = std::make_shared<std::vector<Item>>(*items_);
        next->erase(next->begin() + (std::distance(it, items_->rend()) - 1));
        items_ = std::move(next);
        return true;
    }
    // Removes every occurrence; returns how many.
    int RemoveAll(const Item& cb) {
        if (!items_) return 0;
        const auto n = std::count(items_->begin(), items_->end(), cb);
        if (n == 0) return 0;
        auto next = std::make_shared<std::vector<Item>>(*items_);
        std::erase(*next, cb);
        items_ = std::move(next);
        return static_cast<int>(n);
    }
    void Clear() { items_.reset(); }

    // Calls every callback in order. A callback that throws stops the rest; the exception
    // goes to the caller.
    void Invoke(const Args&... args) const {
        std::shared_ptr<const std::vector<Item>> snapshot = items_;
        if (!snapshot) return;
        for (const Item& cb : *snapshot) cb.Invoke(args...);
    }

    int Count() const { return items_ ? static_cast<int>(items_->size()) : 0; }
    bool Empty() const { return Count() == 0; }
    // Whether the list is exactly one callback equal to `cb`.
    bool IsOnly(const Item& cb) const { return Count() == 1 && (*items_)[0] == cb; }

  private:
    std::shared_ptr<const std::vector<Item>> items_;
};

}  // namespace BrinEvents
