// Callbacks with identity, for listener lists that must remove exactly what they added.
//
// A callback is a plain function or an operation bound to a target object. Two callbacks
// made separately from the same function, or the same target and operation, compare equal:
// a component that adds Callback(this, &Me::OnThing) when enabled removes it with a new
// Callback(this, &Me::OnThing) when disabled. A target that is an engine object is held
// weakly: once it is destroyed the callback is dead and calling it does nothing.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/handle.h"

namespace BrinEvents {

// A parameter a callback can take for an argument of type A: A by value or by const reference.
template <class P, class A>
concept ParamFor = std::is_same_v<std::decay_t<P>, A> &&
    (!std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>);

// Callback taking arguments of the plain value types Args... (passed as const references).
template <class... Args>
class Callback {
    static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...),
                  "name callbacks by their plain argument types: Callback<std::string>");

  public:
    Callback() = default;

    // A plain function.
    template <class... P>
    requires(sizeof...(P) == sizeof...(Args) && (ParamFor<P, Args> && ...))
        Callback(void (*fn)(P...))
        : impl_(fn ? std::make_shared<FunctionImpl<P...>>(fn) : nullptr) {}

    // An operation of `target` (an operation of T or of a base of T).
    template <class T, class B, class... P>
    requires(std::is_base_of_v<B, T> && sizeof...(P) == sizeof...(Args) &&
             (ParamFor<P, Args> && ...)) Callback(T* target, void (B::*op)(P...))
        : impl_(target ? std::make_shared<MemberImpl<B, void (B::*)(P...)>>(target, op) : nullptr) {
    }

    // A const operation of `target`.
    template <class T, class B, class... P>
    requires(std::is_base_of_v<B, T> && sizeof...(P) == sizeof...(Args) &&
             (ParamFor<P, Args> && ...)) Callback(T* target, void (B::*op)(P...) const)
        : impl_(target ? std::make_shared<MemberImpl<B, void (B::*)(P...) const>>(target, op)
                       : nullptr) {}

    // Calls the function or operation; nothing when empty or when the target is gone.
    void Invoke(const Args&... args) const {
        if (impl_) impl_->Call(args...);
    }
    void operator()(const Args&... args) const { Invoke(args...); }

    // Empty callbacks and callbacks whose engine-object target was destroyed are dead.
    bool IsAlive() const { return impl_ && impl_->Alive(); }
    explicit operator bool() const { return impl_ != nullptr; }
    // Same function, or same target and operation.
    bool operator==(const Callback& o) const {
        if (!impl_ || !o.impl_) return impl_ == o.impl_;
        return impl_ == o.impl_ || impl_->Same(*o.impl_);
    }

  private:
    struct Impl {
        virtual ~Impl() = default;
        virtual void Call(const Args&... args) const = 0;
        virtual bool Same(const Impl& other) const = 0;
        virtual bool Alive() const = 0;
    };

    template <class... P>
    struct FunctionImpl final : Impl {
        explicit FunctionImpl(void (*f)(P...)) : fn(f) {}
        void Call(const Args&... args) const override { fn(args...); }
        bool Same(const Impl& other) const override {
            auto* o = dynamic_cast<const FunctionImpl*>(&other);
            return o && o->fn == fn;
        }
        bool Alive() const override { return true; }
        void (*fn)(P...);
    };

    // Engine objects are found again by id, so a destroyed target is never touched; other
    // targets are the caller's to keep alive while registered.
    template <class B, class Op>
    struct MemberImpl final : Impl {
        static constexpr bool kEngineObject = std::is_base_of_v<reef::Object, B>;
        MemberImpl(B* t, Op o) : target(t), op(o) {
            if constexpr (kEngineObject) id = t->Id();
        }
        B* Live() const {
            if constexpr (kEngineObject) {
                return reef::Object::Find(id) == static_cast<const reef::Object*>(target) ? target
                                                                                          : nullptr;
            } else {
                return target;
            }
        }
        void Call(const Args&... args) const override {
            if (B* t = Live()) (t->*op)(args...);
        }
        bool Same(const Impl& other) const override {
            auto* o = dynamic_cast<const MemberImpl*>(&other);
            if (!o || o->op != op) return false;
            if constexpr (kEngineObject) return o->id == id;
            return o->target == target;
        }
        bool Alive() const override { return Live() != nullptr; }
        B* target;
        Op op;
        reef::ObjectId id{};
    };

    std::shared_ptr<const Impl> impl_;
};

// Deduces the callback type of a plain function: MakeCallback(&OnTip).
template <class... P>
Callback<std::decay_t<P>...> MakeCallback(void (*fn)(P...)) {
    return Callback<std::decay_t<P>...>(fn);
}
// Deduces the callback type of an operation: MakeCallback(this, &Me::OnTip).
template <class T, class B, class... P>
Callback<std::decay_t<P>...> MakeCallback(T* target, void (B::*op)(P...)) {
    return Callback<std::decay_t<P>...>(target, op);
}
template <class T, class B, class... P>
Callback<std::decay_t<P>...> MakeCallback(T* target, void (B::*op)(P...) const) {
    return Callback<std::decay_t<P>...>(target, op);
}

}  // namespace BrinEvents
