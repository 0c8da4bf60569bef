/*
 * Maps paths to builders for the whole process, while the templates they make belong to one engine
 * each. Loading returns the engine's live template or runs the builder under an inactive holder
 * and remembers the result by handle.
 */
#include "platform/core/prefabs.h"

#include <map>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/node.h"

namespace reef {

namespace {

// Created on first call, so registering from another file's static initialiser works.
std::map<std::string, Prefabs::Builder, std::less<>>& Builders() {
    static std::map<std::string, Prefabs::Builder, std::less<>> builders;
    return builders;
}

// The templates built in one engine, under one inactive holder.
class PrefabStore final : public EngineService {
  public:
    Handle<Node> holder;
    std::map<std::string, Handle<Node>, std::less<>> built;

    Node* Holder() {
        if (Node* h = holder.Get()) return h;
        Engine& e = Engine::Current();
        Node* h = Node::Create("[Prefabs]");
        h->SetActive(false);
        e.KeepAcrossScenes(h);
        holder = h;
        return h;
    }
};

}  // namespace

void Prefabs::Register(std::string_view path, Builder builder) {
    Builders().insert_or_assign(std::string(path), std::move(builder));
}

bool Prefabs::IsRegistered(std::string_view path) { return Builders().contains(path); }

Node* Prefabs::Load(std::string_view path) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    auto& store = engine->Service<PrefabStore>();
    if (auto it = store.built.find(path); it != store.built.end())
        if (Node* n = it->second.Get()) return n;
    auto b = Builders().find(path);
    if (b == Builders().end() || !b->second) return nullptr;
    Node* made = b->second(store.Holder());
    if (!made) return nullptr;
    // A builder may ignore the parent it was given. Moving its root here keeps the local transform
    // and makes it inactive.
    if (made->Parent() != store.Holder()) made->SetParent(store.Holder(), false);
    store.built.insert_or_assign(std::string(path), Handle<Node>(made));
    return made;
}

void Prefabs::Clear() { Builders().clear(); }

}  // namespace reef
