/*
 * Serves reusable copies by pool name: PoolManager finds or makes the named Pool, and the Pool
 * hands out nodes from its stack of idle copies. The template is used just once, in the Pool
 * constructor; later copies are cloned from an idle one, which is why a pool grows before its
 * stack runs out. The poolName in each PoolObject leads a returned node back to its pool. The
 * manager is made on first use and owns the pools.
 */
#include "pools/pool_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/prefabs.h"

using reef::Node;

namespace BrinUtils {

namespace {
// Far outside any view: idle copies under the manager are never seen.
constexpr float kFarAway = 9999999;
}  // namespace

// The first copy is made here because Fill can only clone a copy that is already idle. An
// initialCount of 5 gives this one plus Fill(4); 0 or 1 gives just this one.
Pool::Pool(std::string name, const Node* tmpl, Node* rootPoolObj, int32_t initialCount,
           PoolInflationType type) {
    if (!tmpl) return;
    poolName = std::move(name);
    inflationType = type;
    Node* root = Node::Create(poolName + "Pool", rootPoolObj);
    rootObj = root;
    Node* copy = Node::Instantiate(*tmpl, root);
    PoolObject* po = copy->GetComponent<PoolObject>();
    // Fill clones this copy and expects to find a PoolObject on the clone, so one is added when
    // the template has none.
    if (!po) po = copy->AddComponent<PoolObject>();
    po->poolName = poolName;
    Add(po);
    Fill(std::max(initialCount, 1) - 1);
}

// Shared by new and returned copies. It resets the node's name to the pool name and sets isPooled,
// which Put checks so that an idle copy is not stacked again.
void Pool::Add(PoolObject* po) {
    Node* n = po->GetNode();
    n->SetActive(false);
    n->SetName(poolName);
    availableObjStack.emplace_back(po);
    po->isPooled = true;
    n->SetParent(rootObj.Get(), false);
}

// Leaves the copy it returns on the stack, so Get has to pop it itself. Dead handles are dropped
// just from the top; those below a living copy stay until they surface.
PoolObject* Pool::Top() {
    while (!availableObjStack.empty()) {
        if (PoolObject* po = availableObjStack.back().Get(); po && !po->IsPendingDestroy())
            return po;
        availableObjStack.pop_back();
    }
    return nullptr;
}

void Pool::Fill(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        PoolObject* top = Top();
        if (!top) return;
        // Add pushes the clone on top, so the next round clones that clone.
        Node* copy = Node::Instantiate(*top->GetNode(), rootObj.Get());
        Add(copy->GetComponent<PoolObject>());
    }
}

Node* Pool::Get(bool autoActive) {
    Top();  // drops idle copies destroyed by someone else
    const int32_t idle = static_cast<int32_t>(availableObjStack.size());
    // Growing at one idle copy, not at zero, leaves something to clone from after this call takes
    // its copy.
    if (idle < 2) {
        // With 1 idle and 7 out, DOUBLE adds 8 copies, leaving 8 idle after this call; INCREMENT
        // adds 1. The max keeps a negative objectsInUse from shrinking the step.
        const int32_t grow = inflationType == PoolInflationType::INCREMENT
                                 ? 1
                                 : idle + std::max(objectsInUse, 0);
        // DOUBLE comes to 0 when nothing is idle and nothing is counted as out.
        if (grow < 1) return nullptr;
        Fill(grow);
    }
    PoolObject* po = Top();
    if (!po) return nullptr;
    availableObjStack.pop_back();
    ++objectsInUse;
    po->isPooled = false;
    Node* n = po->GetNode();
    if (autoActive) n->SetActive(true);
    return n;
}

void Pool::Put(PoolObject* po) {
    if (!po) return;
    if (po->poolName != poolName) {
        reef::Log::Error("Trying to add object to incorrect pool {} {}", po->poolName, poolName);
        return;
    }
    --objectsInUse;
    if (!po->isPooled) Add(po);
}

PoolManager* PoolManager::Instance() {
    // A manager already marked for destruction is passed over, and a new one with no pools takes
    // its place.
    if (PoolManager* m = mInstance.Get(); m && !m->IsPendingDestroy()) return m;
    Node* n = Node::Create("[PoolManager]");
    auto* m = n->AddComponent<PoolManager>();
    n->SetLocalPosition({kFarAway, kFarAway, kFarAway});
    mInstance = m;
    reef::Engine::Current().KeepAcrossScenes(n);
    return m;
}

void PoolManager::OnDestroy() {
    // mInstance may already name a replacement made by Instance, which must not be cleared.
    if (mInstance.Get() == this) mInstance.Reset();
}

Pool* PoolManager::Find(std::string_view name) const {
    auto it = poolDict.find(std::string(name));
    return it == poolDict.end() ? nullptr : it->second.get();
}

void PoolManager::Store(std::string name, const Node* tmpl, int32_t size, PoolInflationType type) {
    // The name is copied into the pool here and moved into the map key on the next line, so the
    // two steps cannot be swapped.
    auto pool = std::make_unique<Pool>(name, tmpl, GetNode(), size, type);
    poolDict.emplace(std::move(name), std::move(pool));
}

void PoolManager::InitPool(std::string_view loadPath, int32_t size, PoolInflationType type) {
    if (Find(loadPath)) return;
    const Node* tmpl = reef::Prefabs::Load(loadPath);
    if (!tmpl) {
        reef::Log::Error("[PourManager] Invalide prefab name for pooling :{}", loadPath);
        return;
    }
    Store(std::string(loadPath), tmpl, size, type);
}

void PoolManager::InitPool(const Node* tmpl, int32_t size, PoolInflationType type) {
    if (!tmpl) {
        reef::Log::Error("[PourManager] Invalide prefab name for pooling :{}", "");
        return;
    }
    if (Find(tmpl->Name())) return;
    Store(tmpl->Name(), tmpl, size, type);
}

Node* PoolManager::GetFromPool(std::string_view name, bool autoActive, int32_t autoCreate) {
    // The name serves as the resource path here. If loading fails, InitPool logs it and no pool is
    // stored, so the lookup below gives null.
    if (autoCreate > 0 && !Find(name)) InitPool(name, autoCreate, PoolInflationType::INCREMENT);
    Pool* pool = Find(name);
    return pool ? pool->Get(autoActive) : nullptr;
}

void PoolManager::PutToPool(Node* go) {
    if (!go) return;
    PoolObject* po = go->GetComponent<PoolObject>();
    // A node without a PoolObject, or one naming an unknown pool, is left as it is and not
    // destroyed; it remains the caller's to deal with.
    if (!po) return;
    if (Pool* pool = Find(po->poolName)) pool->Put(po);
}

}  // namespace BrinUtils
