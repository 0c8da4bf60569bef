/*
 * Hands out copies of one template node and takes them back through a last-in, first-out stack of
 * handles. Get pops an idle copy or clones a new one; Put deactivates a node, re-parents it under
 * the pool node and stacks it. PutAll finds the copies in use by their active flag among the pool
 * node's children. The timed Put waits in a routine that ends in the plain Put.
 */
#include "pools/bhv_easy_pool.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/node.h"

using reef::Handle;
using reef::Node;

Node* BhvEasyPool::Template() {
    if (Node* t = cloneObject.Get()) return t;
    Node* self = GetNode();
    if (!self || self->ChildCount() == 0) return nullptr;
    Node* first = self->Child(0);
    first->SetActive(false);
    cloneObject = first;
    return first;
}

void BhvEasyPool::Fill(int32_t count) {
    Node* tmpl = Template();
    if (!tmpl) {
        if (count > 0) reef::Log::Error("BhvEasyPool {}: no template to copy", GetNode()->Path());
        return;
    }
    // New copies go through Put as well, so each gets OnRecyclePut and is inactive and stacked
    // before anyone receives it.
    for (int32_t i = 0; i < count; ++i) Put(Node::Instantiate(*tmpl, GetNode()));
}

void BhvEasyPool::OnCreate() {
    Template();
    // The child count includes a template taken from the first child. With initCacheSize 5, one
    // child leads to five copies, while six children skip the fill.
    if (initCacheSize < GetNode()->ChildCount() || initCacheSize <= 0) return;
    Fill(initCacheSize);
}

void BhvEasyPool::Init(Node* clone, int32_t cacheSize) {
    cloneObject = clone;
    initCacheSize = cacheSize;
    Fill(initCacheSize);
}

void BhvEasyPool::OnDestroy() { stack.clear(); }

Node* BhvEasyPool::Get() {
    Node* self = GetNode();
    Node* obj = nullptr;
    // Copies destroyed by someone else while idle read as empty handles: skip them.
    while (!obj && !stack.empty()) {
        obj = stack.back().Get();
        stack.pop_back();
        if (obj && obj->IsPendingDestroy()) obj = nullptr;
    }
    // Needed even when an idle copy was found: the template's scale, rotation and position are put
    // back on it below, undoing what its last user changed.
    Node* tmpl = Template();
    if (!obj) {
        if (!tmpl) {
            reef::Log::Error("BhvEasyPool {}: no template to copy", self->Path());
            return nullptr;
        }
        obj = Node::Instantiate(*tmpl, self);
    }
    obj->SetActive(true);
    obj->SetParent(self, true);
    if (tmpl) {
        obj->SetLocalScale(tmpl->LocalScale());
        obj->SetRotation(tmpl->Rotation());
        obj->SetPosition(tmpl->Position());
    }
    // Called last, so the hook sees the copy already active and placed.
    if (auto* r = obj->GetComponent<IPoolRecycle>()) r->OnRecycleGet();
    return obj;
}

void BhvEasyPool::Put(Node* obj) {
    Node* self = GetNode();
    if (!obj || !self) return;
    // The pool node (or a node holding it) cannot be one of its own copies.
    if (self->IsDescendantOf(obj)) {
        reef::Log::Error("BhvEasyPool {}: cannot put {} into its own pool", self->Path(),
                         obj->Path());
        return;
    }
    // Called before the copy is deactivated and moved, so the hook still sees it as its user left
    // it.
    if (auto* r = obj->GetComponent<IPoolRecycle>()) r->OnRecyclePut();
    obj->SetActive(false);
    obj->SetParent(self, true);
    Handle<Node> h(obj);
    // Without this search, putting the same node twice would stack it twice and later hand it to
    // two users.
    if (std::find(stack.begin(), stack.end(), h) == stack.end()) stack.push_back(h);
    cacheCount = self->ChildCount();
}

reef::Routine BhvEasyPool::PutLater(Handle<Node> obj, float time) {
    co_await reef::WaitSeconds{time};
    // The handle reads as null if the node was destroyed during the wait, and Put ignores null.
    Put(obj.Get());
}

void BhvEasyPool::Put(Node* obj, float time) {
    if (!obj) return;
    StartRoutine(PutLater(Handle<Node>(obj), time));
}

void BhvEasyPool::PutAll() {
    Node* self = GetNode();
    if (!self) return;
    // Collect first: each put re-attaches its child, which reorders the list being read.
    std::vector<Node*> active;
    for (auto& c : self->Children())
        if (c->ActiveSelf() && !c->IsPendingDestroy()) active.push_back(c.get());
    for (Node* n : active) Put(n);
}
