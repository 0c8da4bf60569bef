// Routines: C++20 coroutines that wait across frames.
//
//   reef::Routine Blink(Image* img) {
//       for (;;) { img->SetAlpha(0); co_await reef::WaitSeconds{0.5f};
//                  img->SetAlpha(1); co_await reef::WaitSeconds{0.5f}; }
//   }
//   component->StartRoutine(Blink(img));
//
// A routine runs synchronously until its first wait. It may co_await another Routine,
// which then runs to its end before the caller goes on. Frames are recycled by size
// (platform/core/frame_pool.h).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/frame_pool.h"
#include "platform/core/inline_function.h"

namespace reef {

struct WaitSeconds {
    float seconds;
    bool unscaled = false;  // count real time, ignoring the time scale
};
struct NextFrame {};
// GCC 12 destroys some temporaries of a co_await expression twice when they live across
// the suspension, so a condition that owns state (a lambda holding a shared_ptr) must be
// put in a named local first:   WaitUntil done([load] { return load->isDone; });
//                               co_await std::move(done);
// Conditions capturing only pointers or references may be written in place. Captures of
// up to 48 bytes are kept without a heap allocation.
struct WaitUntil {
    template <class F>
    explicit WaitUntil(F&& f) : condition(std::forward<F>(f)) {}
    InlineFunction<bool()> condition;
};

class Routine {
public:
    enum class Wait { None, Frame, Seconds, UnscaledSeconds, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double wakeAt = 0;  // for the seconds waits: the clock value to wake at
        InlineFunction<bool()> until;
        std::coroutine_handle<promise_type> child;
        bool childFresh = false;  // the child has not run yet
        std::exception_ptr error;

        // Frames come from recycled blocks: restarting a routine allocates nothing once warm.
        static void* operator new(std::size_t bytes) { return frame_pool::Allocate(bytes); }
        static void operator delete(void* p, std::size_t bytes) noexcept {
            frame_pool::Free(p, bytes);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(NextFrame) {
            wait = Wait::Frame;
            return {};
        }
        std::suspend_always await_transform(WaitUntil&& w) {
            wait = Wait::Until;
            until = std::move(w.condition);
            return {};
        }
        std::suspend_always await_transform(Routine&& r);
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    HandleType Release() { return std::exchange(h_, {}); }

private:
    HandleType h_;
};

}  // namespace reef
