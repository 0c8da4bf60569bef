/*
 * Finds overlapping triggers by sorting them on their left edges and sweeping along x, then
 * reports the pairs that the previous step did not have. Each registration has a slot index, which
 * is reused, and a serial number that tells its successive owners apart. A contact is a 64-bit key
 * made of two serials, kept in a sorted list that serves both the comparison between steps and the
 * queries. Listeners run last, once the step's lists are complete.
 */
#include "platform/fx/physics2d/trigger_world.h"

#include <algorithm>

#include "platform/core/node.h"

namespace reef {

void TriggerWorld::Add(TriggerCollider2D& c) {
    if (c.serial_ != 0) return;
    int index;
    if (!freeProxies_.empty()) {
        index = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        index = static_cast<int>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[index];
    p.collider = &c;
    // A reused slot gets a new serial, so contacts and notices of its former owner do not match
    // the new one.
    p.serial = ++nextSerial_;
    if (nextSerial_ == 0) p.serial = ++nextSerial_;  // 0 means "not registered"
    p.node = c.GetNode()->Id();
    c.serial_ = p.serial;
    c.proxy_ = index;
    order_.push_back(index);
    ++liveCount_;
}

void TriggerWorld::Remove(TriggerCollider2D& c) {
    if (c.serial_ == 0) return;
    const uint32_t serial = c.serial_;
    Proxy& p = proxies_[c.proxy_];
    p.collider = nullptr;
    p.serial = 0;
    freeProxies_.push_back(c.proxy_);
    std::erase(order_, c.proxy_);
    // Forgetting the contacts makes a later overlap count as new. Erasing keeps the rest in order,
    // as the binary search needs.
    std::erase_if(contacts_, [serial](uint64_t k) {
        return static_cast<uint32_t>(k >> 32) == serial || static_cast<uint32_t>(k) == serial;
    });
    c.serial_ = 0;
    c.proxy_ = -1;
    --liveCount_;
}

void TriggerWorld::Step() {
    // Place every collider; a node waiting for destruction takes part no more.
    for (int i : order_) {
        Proxy& p = proxies_[i];
        Node* n = p.collider->GetNode();
        p.bounds = p.collider->ComputeBounds();
        // The huge left edge sorts these colliders to the end, where the sweep stops at them.
        if (n->IsPendingDestroy()) p.bounds.min.x = p.bounds.max.x = 1e30f;  // out of reach
    }
    // Insertion sort by the left edge: last frame's order is nearly right.
    for (size_t i = 1; i < order_.size(); ++i) {
        int v = order_[i];
        float x = proxies_[v].bounds.min.x;
        size_t j = i;
        for (; j > 0 && proxies_[order_[j - 1]].bounds.min.x > x; --j) order_[j] = order_[j - 1];
        order_[j] = v;
    }
    // Sweep: only boxes whose x ranges overlap are tested.
    current_.clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        const Proxy& a = proxies_[order_[i]];
        if (a.bounds.min.x >= 1e29f) break;
        for (size_t j = i + 1; j < order_.size(); ++j) {
            const Proxy& b = proxies_[order_[j]];
            // Left edges ascend, so no later collider can reach this one either.
            if (b.bounds.min.x >= a.bounds.max.x) break;
            if (a.node == b.node) continue;
            if (TriggerBoundsOverlap(a.bounds, b.bounds))
                current_.push_back(Key(a.serial, b.serial));
        }
    }
    // The merge below needs ascending keys, and so do later queries once this list becomes the
    // contact list.
    std::sort(current_.begin(), current_.end());
    // Pairs in this step but not in the last one have just started.
    started_.clear();
    size_t k = 0;
    // Both lists are walked once in step: with old keys 3 and 8 and current keys 3 and 5, only 5
    // is new.
    for (uint64_t key : current_) {
        while (k < contacts_.size() && contacts_[k] < key) ++k;
        if (k < contacts_.size() && contacts_[k] == key) continue;
        Started s{};
        s.sa = static_cast<uint32_t>(key >> 32);
        s.sb = static_cast<uint32_t>(key);
        s.a = s.b = -1;
        for (int i : order_) {
            if (proxies_[i].serial == s.sa) s.a = i;
            if (proxies_[i].serial == s.sb) s.b = i;
        }
        s.nodeA = proxies_[s.a].node;
        s.nodeB = proxies_[s.b].node;
        started_.push_back(s);
    }
    // Swapped before anyone is told, so a listener asking about contacts sees this step's result.
    contacts_.swap(current_);
    // Listeners may add, remove or destroy colliders; the lists above stay valid.
    for (size_t i = 0; i < started_.size(); ++i) Notify(started_[i]);
}

void TriggerWorld::Notify(const Started& s) {
    Tell(s.nodeA, s.a, s.sa, s.nodeB);
    Tell(s.nodeB, s.b, s.sb, s.nodeA);
}

// Nodes are passed by id and looked up here, because an earlier listener may have destroyed them.
void TriggerWorld::Tell(ObjectId nodeId, int proxy, uint32_t serial, ObjectId otherId) {
    auto* node = dynamic_cast<Node*>(Object::Find(nodeId));
    auto* other = dynamic_cast<Node*>(Object::Find(otherId));
    if (!node || !other) return;
    Engine& engine = Engine::Current();
    for (int i = 0; i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        ObjectId keep = otherId;
        engine.Guard(*c, "OnTriggerContact", [c, other] { c->OnTriggerContact(*other); });
        // Either node can vanish during the call, and both pointers are used again afterwards.
        if (!Object::Find(nodeId) || !Object::Find(keep)) return;
    }
    // Fetched only now, since listeners may have added colliders and moved the array. The serial
    // shows whether the slot still belongs to the collider that made contact.
    const Proxy& p = proxies_[proxy];
    if (p.serial == serial && p.collider) p.collider->onEnter.Invoke(*other);
}

int TriggerWorld::ContactCount(const TriggerCollider2D& c) const {
    if (c.serial_ == 0) return 0;
    int n = 0;
    for (uint64_t k : contacts_)
        n += static_cast<uint32_t>(k >> 32) == c.serial_ || static_cast<uint32_t>(k) == c.serial_;
    return n;
}

bool TriggerWorld::AreTouching(const TriggerCollider2D& a, const TriggerCollider2D& b) const {
    // Unregistered colliders share serial 0, which must not be used to build a key.
    if (a.serial_ == 0 || b.serial_ == 0) return false;
    return std::binary_search(contacts_.begin(), contacts_.end(), Key(a.serial_, b.serial_));
}

}  // namespace reef
