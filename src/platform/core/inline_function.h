// A copyable callable like std::function that keeps captures of up to `Capacity` bytes in
// itself instead of on the heap (std::function keeps only about two pointers' worth).
// Larger or over-aligned callables, or ones whose move may throw, still go to the heap, so
// any callable works; small ones cost no allocation to make, copy or move.
//
//   InlineFunction<void()> done = [self, held, scale] { … };  // 28 bytes: stored inline
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace reef {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
  public:
    // Whether a callable of type F lives inside the object.
    template <class F>
    static constexpr bool kStoredInline = sizeof(F) <= Capacity &&
                                          alignof(F) <= alignof(std::max_align_t) &&
                                          std::is_nothrow_move_constructible_v<F>;

    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      IsStdFunction<D>::value) {
            if (!f) return;  // an empty pointer or function stays empty
        }
        if constexpr (kStoredInline<D>) {
            ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
            ops_ = &InlineOps<D>::kTable;
        } else {
            ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(f)));
            ops_ = &HeapOps<D>::kTable;
        }
    }

    InlineFunction(const InlineFunction& o) : ops_(o.ops_) {
        if (ops_) ops_->copy(o.buffer_, buffer_);
    }
    InlineFunction(InlineFunction&& o) noexcept : ops_(o.ops_) {
        if (ops_) {
            ops_->move(o.buffer_, buffer_);
            o.ops_ = nullptr;
        }
    }
    InlineFunction& operator=(const InlineFunction& o) {
        if (this != &o) {
            InlineFunction copy(o);  // may throw; leaves *this untouched if it does
            *this = std::move(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            if (o.ops_) {
                o.ops_->move(o.buffer_, buffer_);
                ops_ = std::exchange(o.ops_, nullptr);
            }
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction& operator=(F&& f) {
        *this = InlineFunction(std::forward<F>(f));
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    friend bool operator==(const InlineFunction& f, std::nullptr_t) noexcept { return !f; }

    // Calling an empty function throws std::bad_function_call, as std::function does.
    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(const_cast<unsigned char*>(buffer_), std::forward<Args>(args)...);
    }

    // Whether the held callable lives inside the object (false when empty).
    bool IsInline() const noexcept { return ops_ && ops_->isInline; }

    void swap(InlineFunction& o) noexcept {
        InlineFunction t(std::move(o));
        o = std::move(*this);
        *this = std::move(t);
    }

  private:
    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Ops {
        R (*call)(void* self, Args&&... args);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* self) noexcept;
        bool isInline;
    };

    template <class D>
    struct InlineOps {
        static D& Get(void* p) { return *std::launder(static_cast<D*>(p)); }
        static R Call(void* self, Args&&... args) {
            return std::invoke(Get(self), std::forward<Args>(args)...);
        }
        static void Copy(const void* from, void* to) {
            ::new (to) D(Get(const_cast<void*>(from)));
        }
        static void Move(void* from, void* to) noexcept {
            ::new (to) D(std::move(Get(from)));
            Get(from).~D();
        }
        static void Destroy(void* self) noexcept { Get(self).~D(); }
        static constexpr Ops kTable{&Call, &Copy, &Move, &Destroy, true};
    };

    template <class D>
    struct HeapOps {
        static D*& Slot(void* p) { return *std::launder(static_cast<D**>(p)); }
        static R Call(void* self, Args&&... args) {
            return std::invoke(*Slot(self), std::forward<Args>(args)...);
        }
        static void Copy(const void* from, void* to) {
            ::new (to) D*(new D(*Slot(const_cast<void*>(from))));
        }
        static void Move(void* from, void* to) noexcept { ::new (to) D*(Slot(from)); }
        static void Destroy(void* self) noexcept { delete Slot(self); }
        static constexpr Ops kTable{&Call, &Copy, &Move, &Destroy, false};
    };

    void Reset() noexcept {
        if (ops_) std::exchange(ops_, nullptr)->destroy(buffer_);
    }

    alignas(std::max_align_t) unsigned char buffer_[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace reef
