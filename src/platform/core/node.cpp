/*
 * Keeps a tree of owned nodes in which each node sits in exactly one list, its parent's children
 * or its scene's roots. Structural edits move the owning pointer between those lists, then refresh
 * the scene pointer and the inherited active flag before the engine hears of any activation. World
 * transforms are not stored but computed through the parent chain on each call, so they follow
 * every move. Copying builds a detached subtree first, redirects its inner references, and only
 * then links it in and notifies the engine.
 */
#include "platform/core/node.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace reef {

Node::Node(std::string_view name) : name_(name) {}

Node::~Node() {
    // Children first, then components: a component's destructor may still look at its node.
    children_.clear();
    // Cleared by hand because members are destroyed in reverse order of declaration, which would
    // drop components_ before children_.
    components_.clear();
}

Node* Node::Create(std::string_view name, Node* parent) {
    std::unique_ptr<Node> n(new Node(name));
    Node* raw = n.get();
    NoteTreeChange();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(n));
    } else {
        Scene& s = Engine::Current().TargetScene();
        raw->scene_ = &s;
        s.roots_.push_back(std::move(n));
    }
    // The flag starts out true, so a node made under an inactive parent must be corrected once it
    // is linked.
    raw->UpdateActiveInHierarchy();
    return raw;
}

void Node::Destroy(Node* node) {
    if (node) Engine::Current().ScheduleDestroy(node);
}

void Node::DestroyImmediate(Node* node) {
    if (!node) return;
    Engine& e = Engine::Current();
    if (e.TreeLocked()) {
        e.ScheduleDestroy(node);
        return;
    }
    e.DestroyNow(*node);
}

void Node::RemoveComponent(Component* c) {
    if (c) Engine::Current().ScheduleDestroy(c);
}

std::string Node::Path() const {
    std::string p = name_;
    for (Node* n = parent_; n; n = n->parent_) p = n->name_ + "/" + p;
    return p;
}

// Reads the parent's cached flag, so that must be current first; the walk goes top-down for this
// reason. With a parent off, a child whose own flag is on becomes inactive but keeps that flag,
// and returns when the parent does.
void Node::UpdateActiveInHierarchy() {
    bool a = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    activeInHierarchy_ = a;
    for (auto& c : children_) c->UpdateActiveInHierarchy();
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    NoteTreeChange();
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
    // Under an inactive parent the node's own flag changes but its effective state does not, so
    // the engine is not called.
    if (was == activeInHierarchy_ || !scene_ || !scene_->IsRunning()) return;
    Engine& e = Engine::Current();
    if (activeInHierarchy_)
        e.Activate(*this);
    else
        e.Deactivate(*this);
}

// A node counts as its own descendant, which is how SetParent also refuses to put a node under
// itself.
bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

// Moves ownership into `out`, which stays untouched if the child is not in its list. The child's
// parent_ is left as it was, so the caller must relink it.
void Node::DetachChild(Node* child, std::unique_ptr<Node>& out) {
    NoteTreeChange();
    auto& list = child->parent_ ? child->parent_->children_ : child->scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == child) {
            out = std::move(*it);
            list.erase(it);
            return;
        }
    }
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && parent->IsDescendantOf(this)) {
        Log::Error("SetParent: {} cannot move under its own descendant {}", Path(), parent->Path());
        return;
    }
    // World values derive from the current parent chain, so they must be read before the node is
    // detached.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    bool wasActive = activeInHierarchy_;
    bool wasRunning = scene_ && scene_->IsRunning();

    std::unique_ptr<Node> self;
    DetachChild(this, self);
    if (!self) return;
    Scene* newScene = parent ? parent->scene_ : scene_;
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        newScene->roots_.push_back(std::move(self));
    if (newScene != scene_) SetSceneRecursive(newScene);

    if (keepWorld) {
        // These setters convert through parent_, so they work only after the new parent is in
        // place.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3. A parent scale near zero has no
        // usable inverse, so the world value is kept as the local one.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    UpdateActiveInHierarchy();
    bool running = scene_ && scene_->IsRunning();
    bool nowActive = activeInHierarchy_ && running;
    // The engine is called only when the node starts or stops being active in a running scene; a
    // move between two active parents there calls neither.
    bool before = wasActive && wasRunning;
    if (nowActive && !before)
        Engine::Current().Activate(*this);
    else if (!nowActive && before)
        Engine::Current().Deactivate(*this);
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

int Node::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = SiblingIndex();
    if (from < 0) return;
    // The node was found, so the list is not empty and the upper bound is at least 0.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // `to` is the final index, counted after the removal: moving A to 2 in [A, B, C, D] leaves [B,
    // C, D], then gives [B, C, A, D].
    list.insert(list.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

Node* Node::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    // Each round consumes one name: "panel/buy" finds panel, then searches it for buy. A missing
    // name ends the walk with null, and an empty path also returns null, not this node.
    while (n && !path.empty()) {
        size_t slash = path.find('/');
        n = n->FindChild(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(n == this ? nullptr : n);
}

Vec3 Node::Position() const {
    return parent_ ? parent_->LocalToWorld().MultiplyPoint(localPosition_) : localPosition_;
}

void Node::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->WorldToLocal().MultiplyPoint(world) : world;
}

Quat Node::Rotation() const {
    return parent_ ? parent_->Rotation() * LocalRotation() : LocalRotation();
}

void Node::SetRotation(Quat world) {
    // Undoes the parent's rotation on the left, so that parent times local gives back `world`.
    Quat local = parent_ ? parent_->Rotation().Inverse() * world : world;
    localEuler_ = local.ToEuler();
}

Vec3 Node::LossyScale() const {
    Vec3 s = localScale_;
    for (Node* n = parent_; n; n = n->parent_) s = s.Scaled(n->localScale_);
    return s;
}

Mat4 Node::LocalMatrix() const { return Mat4::TRS(localPosition_, LocalRotation(), localScale_); }

Mat4 Node::LocalToWorld() const {
    return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Component* Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set and the component stored before the engine is told, so it can reach its
    // node from then on.
    raw->node_ = this;
    NoteTreeChange();
    components_.push_back(std::move(c));
    Engine::Current().OnAttached(*raw);
    return raw;
}

// ---- template copies ----

namespace {

// Includes the generation so that a reused slot does not match an older id.
uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.slot) << 32) | id.generation; }

class Remapper : public RefVisitor {
public:
    explicit Remapper(const std::unordered_map<uint64_t, ObjectId>& m) : map_(m) {}
    void Visit(ObjectId& id) override {
        auto it = map_.find(Key(id));
        // Ids missing from the map lie outside the template and keep pointing at the original
        // object.
        if (it != map_.end()) id = it->second;
    }

private:
    const std::unordered_map<uint64_t, ObjectId>& map_;
};

}  // namespace

// Copies a subtree without running any lifecycle step, recording old id → new id.
struct NodeCopier {
    static std::unique_ptr<Node> Copy(const Node& src, std::unordered_map<uint64_t, ObjectId>& map,
                                      std::vector<Component*>& copied) {
        std::unique_ptr<Node> n(new Node(src.name_));
        n->tag_ = src.tag_;
        n->activeSelf_ = src.activeSelf_;
        n->localPosition_ = src.localPosition_;
        n->localEuler_ = src.localEuler_;
        n->localScale_ = src.localScale_;
        map[Key(src.Id())] = n->Id();
        for (auto& c : src.components_) {
            // Components and children awaiting destruction are left out of the copy and of the
            // map.
            if (c->pendingDestroy_) continue;
            Component* copy = c->CloneRaw();
            if (!copy) {
                Log::Error("Instantiate: component {} on {} cannot be copied", c->TypeName(), src.Path());
                continue;
            }
            map[Key(c->Id())] = copy->Id();
            copy->node_ = n.get();
            n->components_.emplace_back(copy);
            copied.push_back(copy);
        }
        for (auto& ch : src.children_) {
            if (ch->pendingDestroy_) continue;
            auto cc = Copy(*ch, map, copied);
            cc->parent_ = n.get();
            n->children_.push_back(std::move(cc));
        }
        return n;
    }
};

Node* Node::Instantiate(const Node& tmpl, Node* parent) {
    NoteTreeChange();
    Engine& e = Engine::Current();
    std::unordered_map<uint64_t, ObjectId> map;
    std::vector<Component*> copied;
    std::unique_ptr<Node> copy = NodeCopier::Copy(tmpl, map, copied);
    copy->name_ += "(Clone)";
    Remapper remap(map);
    // Needs the finished map: a component may refer to a node that was copied after it.
    for (Component* c : copied) c->DeclareRefs(remap);

    Node* raw = copy.get();
    Scene* scene = parent ? parent->scene_ : &e.TargetScene();
    raw->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(copy));
    else
        scene->roots_.push_back(std::move(copy));
    // Copied nodes have no scene until here, and it must be set before the engine is notified.
    raw->SetSceneRecursive(scene);
    raw->UpdateActiveInHierarchy();
    for (Component* c : copied) e.OnAttached(*c, false);
    if (raw->activeInHierarchy_ && scene->IsRunning()) e.Activate(*raw);
    return raw;
}

}  // namespace reef
