#include "platform/core/frame_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "platform/core/engine.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using namespace reef;

namespace {

struct Host : Component {
    REEF_COMPONENT(Host)
};

// Counts constructions and destructions of a routine's local.
struct Tracked {
    static inline int made = 0, gone = 0;
    Tracked() { ++made; }
    ~Tracked() { ++gone; }
};

// Notes where its frame lives (through a local's address) and waits `frames` frames.
Routine Noting(const void** where, int frames) {
    Tracked t;
    alignas(std::max_align_t) unsigned char aligned[24] = {};
    *where = aligned;
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
}

class FramePoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame_pool::ReleaseIdle();
        Tracked::made = Tracked::gone = 0;
        node = Node::Create("host");
        host = node->AddComponent<Host>();
    }
    Engine engine;
    Node* node = nullptr;
    Host* host = nullptr;
};

TEST_F(FramePoolTest, ARestartedRoutineReusesItsFrameAndRunsItsDestructors) {
    const void* first = nullptr;
    const void* again = nullptr;
    host->StartRoutine(Noting(&first, 2));
    const frame_pool::Stats warm = frame_pool::CurrentStats();
    engine.RunFrames(3);  // ends: its frame is parked
    EXPECT_EQ(Tracked::gone, 1);
    EXPECT_EQ(frame_pool::CurrentStats().idle, warm.idle + 1);

    host->StartRoutine(Noting(&again, 2));
    EXPECT_EQ(again, first) << "the parked frame was handed out again";
    EXPECT_EQ(frame_pool::CurrentStats().fresh, warm.fresh);
    EXPECT_EQ(frame_pool::CurrentStats().reused, warm.reused + 1);
    EXPECT_EQ(Tracked::made, 2) << "the new frame's locals are made afresh";

    // Stopped mid-wait (by the owner, by the node going) the locals are still destroyed;
    // the engine lets a stopped routine go at its next routine step.
    host->StopAllRoutines();
    engine.RunFrames(1);
    EXPECT_EQ(Tracked::gone, 2);
    host->StartRoutine(Noting(&again, 100));
    Node::Destroy(node);
    engine.RunFrames(2);
    EXPECT_EQ(Tracked::made, 3);
    EXPECT_EQ(Tracked::gone, 3);
    EXPECT_EQ(frame_pool::CurrentStats().fresh, warm.fresh) << "every start after the first reused";
}

TEST_F(FramePoolTest, NestedRoutinesShareTheRecycledFrames) {
    // A routine waiting on a child: both frames come back and are reused by the next round.
    struct Twice {
        static Routine Child(const void** where) { co_await Noting(where, 1); }
    };
    const void* where = nullptr;
    host->StartRoutine(Twice::Child(&where));
    engine.RunFrames(3);
    const frame_pool::Stats after = frame_pool::CurrentStats();
    for (int round = 0; round < 5; ++round) {
        host->StartRoutine(Twice::Child(&where));
        engine.RunFrames(3);
    }
    EXPECT_EQ(frame_pool::CurrentStats().fresh, after.fresh);
    EXPECT_EQ(frame_pool::CurrentStats().reused, after.reused + 10);
    EXPECT_EQ(Tracked::made, 6);
    EXPECT_EQ(Tracked::gone, 6);
}

TEST(FramePool, SizeClassesAlignmentAndLimits) {
    frame_pool::ReleaseIdle();
    const frame_pool::Stats s0 = frame_pool::CurrentStats();
    // Every size keeps the alignment of plain operator new, and a freed block serves any
    // size of its class (here 65…128 bytes) but no other.
    std::vector<std::pair<void*, std::size_t>> blocks;
    for (std::size_t n : {1u, 63u, 64u, 65u, 500u, 2048u, 2049u, 9000u}) {
        void* p = frame_pool::Allocate(n);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << n;
        static_cast<unsigned char*>(p)[n - 1] = 1;  // the whole size is usable
        blocks.emplace_back(p, n);
    }
    EXPECT_EQ(frame_pool::CurrentStats().oversize, s0.oversize + 2);
    for (auto [p, n] : blocks) frame_pool::Free(p, n);
    EXPECT_EQ(frame_pool::CurrentStats().idle, 6) << "oversize blocks go back to the heap";

    void* a = frame_pool::Allocate(100);
    EXPECT_EQ(a, blocks[3].first) << "65 and 100 bytes share a class";
    const int64_t fresh = frame_pool::CurrentStats().fresh;
    void* b = frame_pool::Allocate(129);
    EXPECT_EQ(frame_pool::CurrentStats().fresh, fresh + 1) << "129 bytes is the next class up";
    frame_pool::Free(a, 100);
    frame_pool::Free(b, 129);

    // A class parks a bounded number of idle frames.
    std::vector<void*> many;
    for (int i = 0; i < frame_pool::kMaxIdlePerClass + 10; ++i) many.push_back(frame_pool::Allocate(300));
    for (void* p : many) frame_pool::Free(p, 300);
    frame_pool::Free(nullptr, 300);
    EXPECT_EQ(frame_pool::CurrentStats().idle, 7 + frame_pool::kMaxIdlePerClass);
    frame_pool::ReleaseIdle();
    EXPECT_EQ(frame_pool::CurrentStats().idle, 0);
}

TEST(FramePool, EachThreadKeepsAndFreesItsOwnLists) {
    // A worker parks frames in its own lists; they are given back when it ends (the leak
    // checker of the sanitizer build would report them otherwise).
    frame_pool::Stats seen;
    std::thread worker([&seen] {
        std::vector<void*> blocks;
        for (int i = 0; i < 20; ++i) blocks.push_back(frame_pool::Allocate(64 * (1 + i % 5)));
        for (int i = 0; i < 20; ++i) frame_pool::Free(blocks[i], 64 * (1 + i % 5));
        for (int i = 0; i < 20; ++i) blocks[i] = frame_pool::Allocate(64 * (1 + i % 5));
        for (int i = 0; i < 20; ++i) frame_pool::Free(blocks[i], 64 * (1 + i % 5));
        seen = frame_pool::CurrentStats();
    });
    worker.join();
    EXPECT_EQ(seen.fresh, 20);
    EXPECT_EQ(seen.reused, 20);
    EXPECT_EQ(seen.idle, 20);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(FramePool, ParkedFramesArePoisoned) {
    frame_pool::ReleaseIdle();
    auto* p = static_cast<unsigned char*>(frame_pool::Allocate(200));
    EXPECT_FALSE(__asan_address_is_poisoned(p + 100));
    frame_pool::Free(p, 200);
    EXPECT_TRUE(__asan_address_is_poisoned(p + 100)) << "a use after the routine's end is caught";
    auto* q = static_cast<unsigned char*>(frame_pool::Allocate(200));
    ASSERT_EQ(q, p);
    EXPECT_FALSE(__asan_address_is_poisoned(q + 199));
    frame_pool::Free(q, 200);
    frame_pool::ReleaseIdle();
}
#endif

}  // namespace
