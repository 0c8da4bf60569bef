/*
 * Maps the names of the manager's direct child nodes to the BhvEasyPool on each, and forwards gets
 * and puts by that name. The map is filled at creation, so a pool added or renamed later is not
 * found under its new name until init runs again. For an unknown name GetTarget gives null, while
 * the put calls destroy what they were given to return.
 */
#include "pools/easy_pool_mgr.h"

#include "core_utils/tranform_extend.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "pools/bhv_easy_pool.h"

using reef::Node;

void EasyPoolMgr::OnCreate() {
    I = this;
    init();
}

void EasyPoolMgr::OnDestroy() {
    if (I.Get() == this) I.Reset();
}

void EasyPoolMgr::init() {
    ht.clear();
    for (auto& child : GetNode()->Children()) {
        if (auto* pool = child->GetComponent<BhvEasyPool>()) {
            auto [it, added] = ht.try_emplace(child->Name(), pool);
            if (!added)
                reef::Log::Warning("EasyPoolMgr {}: two pools named {}, keeping the first",
                                   GetNode()->Path(), child->Name());
        }
    }
}

BhvEasyPool* EasyPoolMgr::Find(std::string_view type) const {
    auto it = ht.find(type);
    // A known name can still give null, when its pool has been destroyed and the handle is empty.
    return it == ht.end() ? nullptr : it->second.Get();
}

Node* EasyPoolMgr::GetTarget(std::string_view type) {
    BhvEasyPool* pool = Find(type);
    return pool ? pool->Get() : nullptr;
}

void EasyPoolMgr::PutTarget(std::string_view type, Node* target) {
    if (!target) return;
    if (BhvEasyPool* pool = Find(type))
        pool->Put(target);
    else
        Node::Destroy(target);
}

void EasyPoolMgr::PutAll(std::string_view type, Node* target) {
    if (!target) return;
    BhvEasyPool* pool = Find(type);
    if (!pool) {
        BrinUtils::TranformExtend::DestroyChildren(target);
        return;
    }
    // Putting a child back under the same node would never lower the child count, so the loop
    // below could not empty it.
    if (pool->GetNode() == target) {
        reef::Log::Error("EasyPoolMgr: PutAll({}) into the pool node itself", type);
        return;
    }
    // Each put moves the first child away; stop if one refuses to move.
    while (target->ChildCount() > 0) {
        Node* first = target->Child(0);
        pool->Put(first);
        // Put refuses a node that holds the pool node, for example. Without this check the loop
        // would try that same child forever.
        if (target->ChildCount() > 0 && target->Child(0) == first) break;
    }
}
