/*
 * Pins down how InlineFunction stores, copies, moves, calls and releases the callables given to
 * it. The typed suite runs one body twice, with a small callable kept inside the object and a
 * large one on the heap, and uses the counters in Probe to show that nothing is leaked or
 * destroyed twice. The plain tests cover which callables qualify for inline storage, what counts
 * as empty, and how arguments and results pass through.
 */
#include "platform/core/inline_function.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

using reef::InlineFunction;

namespace {

// Counts live instances and copies; `Pad` bytes of padding choose inline or heap storage.
template <std::size_t Pad>
struct Probe {
    // Static members of a template, so each padding size has its own pair of counters; SetUp
    // resets them before each test.
    static inline int live = 0;
    static inline int copies = 0;
    int* calls;
    int own = 0;  // state of this copy alone
    std::array<char, Pad> pad{};
    explicit Probe(int* c) : calls(c) { ++live; }
    Probe(const Probe& o) : calls(o.calls), own(o.own), pad(o.pad) {
        ++live;
        ++copies;
    }
    // A move raises live but not copies. It must stay noexcept, or even the small probe would be
    // put on the heap.
    Probe(Probe&& o) noexcept : calls(o.calls), own(o.own), pad(o.pad) { ++live; }
    ~Probe() { --live; }
    int operator()(int add) {
        ++*calls;
        return own += add;
    }
};

template <class P>
class InlineFunctionSemantics : public ::testing::Test {
  protected:
    void SetUp() override { P::live = P::copies = 0; }
    void TearDown() override { EXPECT_EQ(P::live, 0) << "every stored callable destroyed"; }
};
using Probes = ::testing::Types<Probe<4>, Probe<200>>;  // inline, then heap
TYPED_TEST_SUITE(InlineFunctionSemantics, Probes);

TYPED_TEST(InlineFunctionSemantics, CopiesAreIndependentMovesEmptyTheSource) {
    using P = TypeParam;
    using F = InlineFunction<int(int)>;
    // On a 64-bit target Probe<4> takes 16 bytes (pointer, int, padding) and Probe<200> takes 216,
    // so they fall on either side of the 48-byte limit.
    const bool expectInline = sizeof(P) <= 48;
    int calls = 0;
    {
        F a = P(&calls);
        EXPECT_EQ(a.IsInline(), expectInline);
        EXPECT_EQ(a(5), 5);

        F b = a;  // copy keeps the state reached so far, then goes its own way
        // Exactly one copy so far, which also shows that building a from a temporary moved it.
        EXPECT_EQ(P::copies, 1);
        EXPECT_EQ(b(1), 6);
        EXPECT_EQ(a(1), 6) << "the copy's call did not touch the original";

        F c = std::move(a);
        EXPECT_FALSE(a);
        EXPECT_TRUE(a == nullptr);
        EXPECT_EQ(c(1), 7) << "moving keeps the state";
        // The probes left are those in b and c; a gave its own up.
        EXPECT_EQ(P::live, 2);

        // Assigning over a held callable destroys it; assigning empty empties.
        b = c;
        EXPECT_EQ(P::live, 2);
        EXPECT_EQ(b(0), 7);
        F& same = b;
        b = std::move(same);  // self-move leaves it as it was
        EXPECT_EQ(b(0), 7);
        b = same;
        EXPECT_EQ(b(0), 7);
        // Clearing c destroys its probe at once, leaving the one in b.
        c = nullptr;
        EXPECT_EQ(P::live, 1);
        F d;
        d = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(d(0), 7);
        d.swap(c);
        EXPECT_FALSE(d);
        EXPECT_EQ(c(0), 7);
        EXPECT_EQ(P::live, 1);
    }
    // The count is shared through the pointer, so calls on every copy add up: four up to c(1),
    // three on b, then one each on d and c.
    EXPECT_EQ(calls, 9);
}

struct ThrowingMove {
    ThrowingMove() = default;
    ThrowingMove(const ThrowingMove&) = default;
    // The body cannot throw; the noexcept(false) declaration alone is what rules out inline
    // storage.
    ThrowingMove(ThrowingMove&&) noexcept(false) {}
    void operator()() const {}
};
struct alignas(64) OverAligned {
    char c = 0;
    void operator()() const {}
};
void FreeFunction() {}

TEST(InlineFunction, ChoosesInlineStorageOnlyForSmallNothrowCallables) {
    using F = InlineFunction<void()>;
    int x = 0;
    // Captured by value, these give closures of exactly 48 and 49 bytes, one on each side of the
    // limit.
    const std::array<char, 48> fits{};
    const std::array<char, 49> tooBig{};
    const auto ptr = &FreeFunction;
    struct Case {
        const char* what;
        F f;
        bool isInline;
    };
    Case cases[] = {
        {"pointer capture", F([&x] { ++x; }), true},
        {"48 bytes", F([fits] { (void)fits; }), true},
        {"49 bytes", F([tooBig] { (void)tooBig; }), false},
        {"move may throw", F(ThrowingMove{}), false},
        {"over-aligned", F(OverAligned{}), false},
        {"function pointer", F(ptr), true},
        {"a std::function", F(std::function<void()>([] {})), true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.f);
        EXPECT_EQ(c.f.IsInline(), c.isInline);
        c.f();
        F copy = c.f;  // copying works either way
        copy();
    }
    // Only the pointer-capturing lambda touches x: once through the original and once through its
    // copy.
    EXPECT_EQ(x, 2);
    const void* over = nullptr;
    F aligned([&over, a = OverAligned{}] { over = &a; });
    aligned();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(over) % 64, 0u) << "heap storage keeps the alignment";
}

TEST(InlineFunction, EmptyTargetsStayEmptyAndCallingOneThrows) {
    using F = InlineFunction<void()>;
    // Null targets of other types must be recognised too. If they were wrapped as ordinary
    // callables, the function would test true and fail only when called.
    void (*none)() = nullptr;
    const F empties[] = {F(), F(nullptr), F(none), F(std::function<void()>())};
    for (const F& f : empties) {
        EXPECT_FALSE(f);
        EXPECT_FALSE(f.IsInline());
        EXPECT_THROW(f(), std::bad_function_call);
    }
}

TEST(InlineFunction, ForwardsArgumentsAndResults) {
    InlineFunction<std::string(std::unique_ptr<int>, const std::string&)> f =
        [](std::unique_ptr<int> p, const std::string& s) { return s + std::to_string(*p); };
    EXPECT_EQ(f(std::make_unique<int>(7), "n"), "n7") << "move-only argument passed through";
    // A mutable lambda's state survives between calls through a const function.
    const InlineFunction<int()> counter = [n = 0]() mutable { return ++n; };
    // The first call returns 1, so the 2 below comes from the stored state.
    counter();
    EXPECT_EQ(counter(), 2);
    // Owning captures are released with the function.
    auto shared = std::make_shared<int>(1);
    {
        InlineFunction<void()> holder = [shared] {};
        InlineFunction<void()> moved = std::move(holder);
        // One owner is the local and the other is moved; a capture left behind in holder would
        // make it three.
        EXPECT_EQ(shared.use_count(), 2);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

}  // namespace
