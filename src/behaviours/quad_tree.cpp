/*
 * Files bodies into the leaves of a region quadtree and recycles the nodes through a shared stack.
 * Insert walks down to a leaf and splits it when it overflows; Split draws four children from the
 * pool and passes the bodies on to them, so only leaves hold bodies. Queries descend into the
 * children that the shape touches and copy whole leaves into the queried node's list. Clear sends
 * the subtree back to the pool, where each node is emptied before it is stored.
 */
#include "behaviours/quad_tree.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace BrinUtils {

namespace {

// Spare nodes. A stack: which spare comes back first does not matter, and a vector with
// its capacity reserved never allocates again.
struct PoolStore {
    std::vector<std::unique_ptr<QuadTree>> nodes;
    int maxCount = QuadTreePool::kMaxPoolCount;
    bool ready = false;
};
// Never destroyed: a tree of static storage duration may be torn down after the store would
// be, and its Clear hands its nodes back here.
PoolStore& Store() {
    alignas(PoolStore) static unsigned char storage[sizeof(PoolStore)];
    static PoolStore* s = new (storage) PoolStore();
    return *s;
}

}  // namespace

// ---------------------------------------------------------------- tree

QuadTree::QuadTree(QuadRect bounds, int maxBodiesPerNode, int maxLevel) {
    Reset(bounds, nullptr, maxBodiesPerNode, maxLevel, 0);
}

QuadTree::~QuadTree() { Clear(); }

void QuadTree::Reset(QuadRect bounds, QuadTree* parent, int maxBodiesPerNode, int maxLevel,
                     int level) {
    bounds_ = bounds;
    parent_ = parent;
    maxBodiesPerNode_ = maxBodiesPerNode;
    maxLevel_ = maxLevel;
    curLevel_ = level;
    // Room for a full leaf and the body that splits it (a generous limit grows as needed).
    const size_t room = static_cast<size_t>(std::clamp(maxBodiesPerNode, 0, 63)) + 1;
    if (bodies_.capacity() < room) bodies_.reserve(room);
}

QuadTree* QuadTree::Child(int i) const {
    switch (i) {
        case 0: return childA_.get();
        case 1: return childB_.get();
        case 2: return childC_.get();
        case 3: return childD_.get();
        default: return nullptr;
    }
}

QuadTree* QuadTree::GetQuadrant(reef::Vec2 p) const {
    // The four children are created and released together, so testing the first one is enough to
    // recognise a leaf.
    if (!childA_) return nullptr;
    reef::Vec2 c = bounds_.Center();
    // The strict comparison sends a point on a split line left or down. Points outside the bounds
    // are not refused: under bounds from 0 to 100, (150, 20) goes to childB_.
    if (p.x > c.x) return p.y > c.y ? childC_.get() : childB_.get();
    return p.y > c.y ? childD_.get() : childA_.get();
}

void QuadTree::AddBody(IQuadTreeBody* body) {
    if (body) Insert(body, body->Position());
}

void QuadTree::Insert(IQuadTreeBody* body, reef::Vec2 at) {
    QuadTree* node = this;
    while (QuadTree* q = node->GetQuadrant(at)) node = q;
    node->bodies_.push_back(body);
    // With a limit of 6 the seventh body triggers the split. A leaf at maxLevel_ keeps growing
    // instead, which also ends the recursion when many bodies share one position.
    if (static_cast<int>(node->bodies_.size()) > node->maxBodiesPerNode_ &&
        node->curLevel_ < node->maxLevel_)
        node->Split();
}

// The children must exist before the bodies move, since GetQuadrant chooses among them. Bounds {0,
// 0, 100, 100} give childA_ {0, 0, 50, 50} and childC_ {50, 50, 50, 50}.
void QuadTree::Split() {
    float hw = bounds_.width * 0.5f, hh = bounds_.height * 0.5f;
    float x = bounds_.x, y = bounds_.y;
    childA_ = QuadTreePool::GetQuadTree({x, y, hw, hh}, this);
    childB_ = QuadTreePool::GetQuadTree({x + hw, y, hw, hh}, this);
    childC_ = QuadTreePool::GetQuadTree({x + hw, y + hh, hw, hh}, this);
    childD_ = QuadTreePool::GetQuadTree({x, y + hh, hw, hh}, this);
    // Last to first, each into its quadrant (which may split in turn).
    for (size_t i = bodies_.size(); i-- > 0;) {
        const reef::Vec2 at = bodies_[i]->Position();
        GetQuadrant(at)->Insert(bodies_[i], at);
    }
    // Without this the bodies would also stay listed here, in a node that is no longer a leaf. The
    // capacity is kept for reuse.
    bodies_.clear();
}

const std::vector<IQuadTreeBody*>& QuadTree::GetBodies(reef::Vec3 point, float radius) {
    return GetBodies(reef::Vec2{point.x, point.z}, radius);
}

const std::vector<IQuadTreeBody*>& QuadTree::GetBodies(reef::Vec2 point, float radius) {
    if (entCache_.capacity() == 0) entCache_.reserve(64);
    entCache_.clear();
    CollectCircle(point, radius, entCache_);
    return entCache_;
}

const std::vector<IQuadTreeBody*>& QuadTree::GetBodies(const QuadRect& rect) {
    if (entCache_.capacity() == 0) entCache_.reserve(64);
    entCache_.clear();
    CollectRect(rect, entCache_);
    return entCache_;
}

void QuadTree::CollectCircle(reef::Vec2 center, float radius, std::vector<IQuadTreeBody*>& out) const {
    // A node's own bounds are not tested, only its children's, so a root that has not split
    // returns all its bodies wherever the circle lies.
    if (!childA_) {
        out.insert(out.end(), bodies_.begin(), bodies_.end());
        return;
    }
    for (const QuadTree* q : {childA_.get(), childB_.get(), childC_.get(), childD_.get()})
        if (q->ContainsCircle(center, radius)) q->CollectCircle(center, radius, out);
}

void QuadTree::CollectRect(const QuadRect& rect, std::vector<IQuadTreeBody*>& out) const {
    if (!childA_) {
        out.insert(out.end(), bodies_.begin(), bodies_.end());
        return;
    }
    for (const QuadTree* q : {childA_.get(), childB_.get(), childC_.get(), childD_.get()})
        if (q->ContainsRect(rect)) q->CollectRect(rect, out);
}

bool QuadTree::ContainsCircle(reef::Vec2 center, float r) const {
    float hw = bounds_.width * 0.5f, hh = bounds_.height * 0.5f;
    reef::Vec2 c = bounds_.Center();
    float dx = std::fabs(center.x - c.x), dy = std::fabs(center.y - c.y);
    if (dx > r + hw || dy > r + hh) return false;
    if (dx <= hw || dy <= hh) return true;
    // The centre is now diagonal to a corner, and the distance to that corner decides. For bounds
    // {0, 0, 100, 100} and a centre at (110, 110), cx and cy are 10: radius 12 fails (200 > 144),
    // radius 15 touches (200 <= 225).
    float cx = dx - hw, cy = dy - hh;
    return cx * cx + cy * cy <= r * r;
}

QuadTree* QuadTree::GetLowestChild(reef::Vec2 point) {
    QuadTree* node = this;
    while (QuadTree* q = node->GetQuadrant(point)) node = q;
    return node;
}

void QuadTree::Clear() {
    // Moving the pointers out leaves them null, which makes this node a leaf again. PoolQuadTree
    // clears each child in turn, so the whole subtree is returned.
    if (childA_) {
        QuadTreePool::PoolQuadTree(std::move(childA_));
        QuadTreePool::PoolQuadTree(std::move(childB_));
        QuadTreePool::PoolQuadTree(std::move(childC_));
        QuadTreePool::PoolQuadTree(std::move(childD_));
    }
    bodies_.clear();
}

// ---------------------------------------------------------------- pool

void QuadTreePool::Init() {
    PoolStore& s = Store();
    // The flag, not the stack's size, marks the first fill, so a pool that has been drained is not
    // filled again.
    if (s.ready) return;
    s.ready = true;
    s.nodes.reserve(kMaxPoolCount + 1);
    while (static_cast<int>(s.nodes.size()) < kMaxPoolCount) {
        std::unique_ptr<QuadTree> t(new QuadTree());
        t->Reset({}, nullptr, kDefaultMaxBodiesPerNode, kDefaultMaxLevel, 0);
        s.nodes.push_back(std::move(t));
    }
}

std::unique_ptr<QuadTree> QuadTreePool::GetQuadTree(QuadRect bounds, QuadTree* parent) {
    Init();
    PoolStore& s = Store();
    int maxBodies = parent ? parent->maxBodiesPerNode_ : kDefaultMaxBodiesPerNode;
    int maxLevel = parent ? parent->maxLevel_ : kDefaultMaxLevel;
    int level = parent ? parent->curLevel_ + 1 : 0;
    std::unique_ptr<QuadTree> t;
    if (s.nodes.empty()) {
        t.reset(new QuadTree());
    } else {
        t = std::move(s.nodes.back());
        s.nodes.pop_back();
    }
    // Reset leaves children and bodies alone; it relies on PoolQuadTree having cleared the spare.
    t->Reset(bounds, parent, maxBodies, maxLevel, level);
    return t;
}

void QuadTreePool::PoolQuadTree(std::unique_ptr<QuadTree> tree) {
    if (!tree) return;
    tree->Clear();
    tree->parent_ = nullptr;
    PoolStore& s = Store();
    // The size is tested before the push, so the stack can reach maxCount + 1, which is why the
    // reserves add one. A node that is not kept is destroyed on return.
    if (static_cast<int>(s.nodes.size()) <= s.maxCount) s.nodes.push_back(std::move(tree));
}

void QuadTreePool::SetMaxPoolCount(int count) {
    PoolStore& s = Store();
    s.maxCount = count < 0 ? 0 : count;
    s.nodes.reserve(static_cast<size_t>(s.maxCount) + 1);
    // Lowering the cap destroys surplus spares at once: a cap of 10 keeps at most 11. They have no
    // children, so their destructors hand nothing back to the vector being shrunk.
    if (static_cast<int>(s.nodes.size()) > s.maxCount + 1) s.nodes.resize(static_cast<size_t>(s.maxCount) + 1);
}

int QuadTreePool::MaxPoolCount() { return Store().maxCount; }

int QuadTreePool::Count() { return static_cast<int>(Store().nodes.size()); }

}  // namespace BrinUtils
