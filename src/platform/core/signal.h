// A list of listeners called in the order they were added.
//
// Bound listeners (a target object and one of its operations) are part of a template:
// the copier remaps their target into the copy. Plain function listeners belong to the
// running object only and are not copied with it.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/refs.h"

namespace reef {

using ListenerId = uint32_t;

template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal& o) : bound_(o.bound_), nextId_(o.nextId_) {}
    Signal& operator=(const Signal& o) {
        bound_ = o.bound_;
        plain_.clear();
        nextId_ = o.nextId_;
        return *this;
    }

    // Adds a plain listener; returns an id for RemoveListener.
    ListenerId AddListener(std::function<void(Args...)> fn) {
        plain_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    // Binds an operation of a live object (a component); the target is a weak reference.
    template <class T>
    ListenerId Bind(T* target, void (T::*op)(Args...)) {
        bound_.push_back({++nextId_, Handle<T>(target).Id(),
                          [op](Object& o, Args... a) { (static_cast<T&>(o).*op)(a...); }});
        return nextId_;
    }
    // Binds with a callable that receives the target (for operations with fixed arguments).
    template <class T, class F>
    ListenerId BindWith(T* target, F fn) {
        bound_.push_back({++nextId_, Handle<T>(target).Id(),
                          [fn](Object& o, Args... a) { fn(static_cast<T&>(o), a...); }});
        return nextId_;
    }
    void RemoveListener(ListenerId id) {
        for (auto& p : plain_)
            if (p.id == id) p.fn = nullptr;
        for (auto& b : bound_)
            if (b.id == id) b.call = nullptr;
        dirty_ = true;
        if (invoking_ == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& p : plain_) p.fn = nullptr;
        for (auto& b : bound_) b.call = nullptr;
        dirty_ = true;
        if (invoking_ == 0) Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (auto& p : plain_) n += p.fn != nullptr;
        for (auto& b : bound_) n += b.call != nullptr;
        return n;
    }

    // Calls bound listeners (whose target is alive), then plain ones. Listeners added while
    // invoking run from the next invocation on; removed ones do not run.
    void Invoke(Args... args) {
        ++invoking_;
        const size_t nb = bound_.size(), np = plain_.size();
        for (size_t i = 0; i < nb && i < bound_.size(); ++i) {
            if (!bound_[i].call) continue;
            if (Object* o = Object::Find(bound_[i].target)) {
                auto call = bound_[i].call;  // survives a removal during the call
                call(*o, args...);
            }
        }
        for (size_t i = 0; i < np && i < plain_.size(); ++i) {
            if (!plain_[i].fn) continue;
            auto fn = plain_[i].fn;
            fn(args...);
        }
        if (--invoking_ == 0 && dirty_) Compact();
    }

    void VisitRefs(RefVisitor& v) {
        for (auto& b : bound_) v.Visit(b.target);
    }

private:
    struct Plain {
        ListenerId id;
        std::function<void(Args...)> fn;
    };
    struct Bound {
        ListenerId id;
        ObjectId target;
        std::function<void(Object&, Args...)> call;
    };
    void Compact() {
        std::erase_if(plain_, [](const Plain& p) { return !p.fn; });
        std::erase_if(bound_, [](const Bound& b) { return !b.call; });
        dirty_ = false;
    }
    std::vector<Bound> bound_;
    std::vector<Plain> plain_;
    ListenerId nextId_ = 0;
    int invoking_ = 0;
    bool dirty_ = false;
};

}  // namespace reef
