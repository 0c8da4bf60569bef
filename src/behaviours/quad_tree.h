// QuadTree: a region quadtree over a 2D rectangle for broad-phase queries.
//
// Bodies go in by their 2D position; a leaf splits into four quadrants once it holds more
// than `maxBodiesPerNode` (down to `maxLevel`). Circle and rectangle queries return every
// body of every leaf the shape touches: candidates, not filtered by distance. Nodes come
// from and go back to a shared pool, so a tree cleared and refilled every frame allocates
// nothing once the pool and the lists are warm.
//
//     QuadTree tree({0, 0, 1000, 1000}, 6, 6);
//     for (auto& b : bodies) tree.AddBody(&b);
//     for (IQuadTreeBody* near : tree.GetBodies(Vec2{x, y}, 50)) …
//     tree.Clear();
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace BrinUtils {

// What a quadtree stores. The tree keeps pointers: a body must outlive its stay in it.
class IQuadTreeBody {
  public:
    virtual ~IQuadTreeBody() = default;
    virtual reef::Vec2 Position() const = 0;
    // Left for the owner of the bodies; the tree does not consult it.
    virtual bool QuadTreeIgnore() const { return false; }
};

// An axis-aligned rectangle; (x, y) is the lower-left corner.
struct QuadRect {
    float x = 0, y = 0, width = 0, height = 0;
    reef::Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // True when the two rectangles share a point, edges included: a body on a split line
    // sits in the quadrant left of or below it, so a query touching the line must visit both.
    bool Overlaps(const QuadRect& o) const {
        return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
    }
};

class QuadTree {
  public:
    // A root over `bounds`.
    QuadTree(QuadRect bounds, int maxBodiesPerNode, int maxLevel);
    ~QuadTree();
    QuadTree(const QuadTree&) = delete;
    QuadTree& operator=(const QuadTree&) = delete;

    void AddBody(IQuadTreeBody* body);
    // Candidates near a 3D point on the ground plane: the query point is (x, z).
    const std::vector<IQuadTreeBody*>& GetBodies(reef::Vec3 point, float radius);
    // Bodies of every leaf the circle touches. The list is this tree's own, cleared and
    // refilled by the next query: copy it to keep it.
    const std::vector<IQuadTreeBody*>& GetBodies(reef::Vec2 point, float radius);
    // Bodies of every leaf the rectangle overlaps (same list as above).
    const std::vector<IQuadTreeBody*>& GetBodies(const QuadRect& rect);
    // Whether a circle touches this node's rectangle (corners tested exactly).
    bool ContainsCircle(reef::Vec2 center, float radius) const;
    bool ContainsRect(const QuadRect& rect) const { return bounds_.Overlaps(rect); }
    // The leaf holding the point (this node when it is a leaf).
    QuadTree* GetLowestChild(reef::Vec2 point);
    // Returns the children to the pool and forgets every body; the bounds stay.
    void Clear();

    const QuadRect& Bounds() const { return bounds_; }
    int Level() const { return curLevel_; }
    bool IsLeaf() const { return !childA_; }
    QuadTree* Parent() const { return parent_; }
    // Quadrants: 0 lower left, 1 lower right, 2 upper right, 3 upper left (nullptr for a leaf).
    QuadTree* Child(int i) const;
    const std::vector<IQuadTreeBody*>& Bodies() const { return bodies_; }

  private:
    friend class QuadTreePool;
    QuadTree() = default;
    void Reset(QuadRect bounds, QuadTree* parent, int maxBodiesPerNode, int maxLevel, int level);
    QuadTree* GetQuadrant(reef::Vec2 point) const;
    // Into the leaf holding `at` (the body's position, read once).
    void Insert(IQuadTreeBody* body, reef::Vec2 at);
    // Splits files the bodies by where they are now, not where they were added.
    void Split();
    void CollectCircle(reef::Vec2 center, float radius, std::vector<IQuadTreeBody*>& out) const;
    void CollectRect(const QuadRect& rect, std::vector<IQuadTreeBody*>& out) const;

    QuadTree* parent_ = nullptr;
    QuadRect bounds_;
    std::vector<IQuadTreeBody*> bodies_;
    int maxBodiesPerNode_ = 6;
    int maxLevel_ = 6;
    int curLevel_ = 0;  // 0 for the root
    std::unique_ptr<QuadTree> childA_, childB_, childC_, childD_;
    std::vector<IQuadTreeBody*> entCache_;  // query results, reused
};

// The shared store of spare nodes (main thread only).
class QuadTreePool {
  public:
    static constexpr int kMaxPoolCount = 1024;  // the default cap
    static constexpr int kDefaultMaxBodiesPerNode = 6;
    static constexpr int kDefaultMaxLevel = 6;

    // Fills the pool with 1,024 empty nodes; runs by itself on first use.
    static void Init();
    // A node for `bounds` under `parent`, with the parent's limits and its level + 1.
    static std::unique_ptr<QuadTree> GetQuadTree(QuadRect bounds, QuadTree* parent);
    // Clears the node and keeps it while the pool holds no more than kMaxPoolCount nodes.
    static void PoolQuadTree(std::unique_ptr<QuadTree> tree);
    static int Count();
    // The cap on kept nodes (kMaxPoolCount unless set). A tree of more nodes than the cap
    // makes the surplus anew after every Clear: raise it for big trees rebuilt each frame.
    static void SetMaxPoolCount(int count);
    static int MaxPoolCount();
};

}  // namespace BrinUtils
