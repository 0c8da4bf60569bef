// The engine service that finds trigger overlaps once a frame (after the late step) and
// tells both sides when one starts.
//
// Broadphase: sort and sweep along x over the colliders' boxes. The sort is an insertion
// sort on last frame's order, so it is linear while things move a little per frame.
// Steady state allocates nothing: every list keeps its capacity.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/fx/physics2d/trigger_collider.h"

namespace reef {

class TriggerWorld final : public EngineService {
public:
    unsigned Phases() const override { return 1u << static_cast<unsigned>(FramePhase::Triggers); }
    void OnPhase(FramePhase) override { Step(); }

    // Called by colliders as they are enabled and disabled.
    void Add(TriggerCollider2D& c);
    void Remove(TriggerCollider2D& c);

    // Finds the overlaps of this frame and notifies the ones that started.
    void Step();

    int ColliderCount() const { return liveCount_; }
    // Overlapping pairs found by the last step (less any whose collider left since).
    int ContactCount() const { return static_cast<int>(contacts_.size()); }
    int ContactCount(const TriggerCollider2D& c) const;
    bool AreTouching(const TriggerCollider2D& a, const TriggerCollider2D& b) const;

private:
    struct Proxy {
        TriggerCollider2D* collider = nullptr;  // null once removed (entries are reused)
        uint32_t serial = 0;
        ObjectId node;
        TriggerBounds bounds;
    };
    struct Started {
        int a, b;         // proxy indices
        uint32_t sa, sb;  // their serials: the entries may be reused during notification
        ObjectId nodeA, nodeB;
    };
    static uint64_t Key(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
    }
    void Notify(const Started& s);
    // Tells one side: the components of its node, then the collider's own signal.
    void Tell(ObjectId node, int proxy, uint32_t serial, ObjectId otherNode);

    std::vector<Proxy> proxies_;
    std::vector<int> freeProxies_;
    std::vector<int> order_;          // live proxy indices sorted by bounds.min.x
    std::vector<uint64_t> contacts_;  // sorted pair keys of the last step
    std::vector<uint64_t> current_;   // pair keys being gathered by this step
    std::vector<Started> started_;
    uint32_t nextSerial_ = 0;
    int liveCount_ = 0;
};

}  // namespace reef
