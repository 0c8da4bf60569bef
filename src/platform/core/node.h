// Nodes: the scene tree.
//
// A node has a name, a tag, an active flag, a parent, ordered children (the sibling
// index is the draw order: the last child draws on top), a transform and components.
// Nodes own their children and components; keep Handle<Node> for references that may
// outlive them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace reef {

class Scene;

class Node final : public Object {
public:
    // A new active node under `parent`, or a root of the scene being built / the active scene.
    static Node* Create(std::string_view name, Node* parent = nullptr);
    // Copies a subtree with all components; the copy is named "<name>(Clone)" and every
    // reference that pointed inside the template points inside the copy.
    static Node* Instantiate(const Node& tmpl, Node* parent = nullptr);
    // Destroys at the end of the frame (children with it).
    static void Destroy(Node* node);
    // Destroys now. While the tree is being walked (activation, destruction) this falls
    // back to the deferred form.
    static void DestroyImmediate(Node* node);

    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    // Path of names from the scene root, joined by "/".
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsPendingDestroy() const { return pendingDestroy_; }

    Scene* GetScene() const { return scene_; }
    Node* Parent() const { return parent_; }
    // Moves under a new parent (nullptr: a root of this node's scene). keepWorld keeps the
    // world placement by adjusting the local transform.
    void SetParent(Node* parent, bool keepWorld = true);
    bool IsDescendantOf(const Node* ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child by name.
    Node* FindChild(std::string_view name) const;
    // Descendant by "/"-joined path of names ("panel/buy/icon").
    Node* Find(std::string_view path) const;

    // Transform. Rotations are Euler angles in degrees (applied z, x, y).
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 LocalEuler() const { return localEuler_; }
    void SetLocalEuler(Vec3 e) { localEuler_ = e; }
    Quat LocalRotation() const {
        return localEuler_ == Vec3{} ? Quat{} : Quat::FromEuler(localEuler_);
    }
    void SetLocalRotation(Quat q) { localEuler_ = q.ToEuler(); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 Euler() const { return Rotation().ToEuler(); }
    void SetEuler(Vec3 world) { SetRotation(Quat::FromEuler(world)); }
    // Scale in world space (product of scales along the parent chain; ignores shear).
    Vec3 LossyScale() const;
    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().AffineInverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Takes a component made elsewhere (the copier, factories).
    Component* AttachComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
    // Removes (destroys) at the end of the frame.
    static void RemoveComponent(Component* c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
    }
    // This node first, then descendants in tree order; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    // This node first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* ComponentAt(int i) const { return components_[i].get(); }

    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }

    // Grows with every change to the shape of a tree, the activity of its nodes or the
    // set of their components (enabled, added, removed) on this thread; never with
    // transforms. Walks that depend on nothing else compare it to skip a frame with nothing new.
    static uint64_t TreeVersion() { return s_treeVersion; }
    static void NoteTreeChange() { ++s_treeVersion; }

private:
    friend class Engine;
    friend class Scene;
    friend struct NodeCopier;
    explicit Node(std::string_view name);
    Component* Attach(std::unique_ptr<Component> c);
    void SetSceneRecursive(Scene* s);
    void UpdateActiveInHierarchy();
    void DetachChild(Node* child, std::unique_ptr<Node>& out);

    static inline thread_local uint64_t s_treeVersion = 0;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_ = Vec3::One();
};

template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace reef
