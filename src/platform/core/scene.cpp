/*
 * Looks up nodes by name or path among a scene's roots, and keeps one process-wide table of scene
 * builders by name.
 */
#include "platform/core/scene.h"

#include <map>

#include "platform/core/node.h"

namespace reef {

Scene::Scene(std::string_view name) : name_(name) {}
Scene::~Scene() = default;

Node* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->Name() == name) return r.get();
    return nullptr;
}

Node* Scene::Find(std::string_view path) const {
    // "Canvas/UIGameMain/buy" picks root "Canvas" and leaves "UIGameMain/buy" to Node::Find;
    // without a slash, substr(0, npos) takes the whole path as the root's name.
    size_t slash = path.find('/');
    Node* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

namespace {
std::map<std::string, SceneInfo, std::less<>>& Scenes() {
    static std::map<std::string, SceneInfo, std::less<>> m;
    return m;
}
}  // namespace

void SceneRegistry::Register(std::string_view name, SceneBuilder builder, double loadSeconds) {
    // A repeated name overwrites its entry in place, so pointers from Find stay valid until Clear.
    Scenes()[std::string(name)] = SceneInfo{std::move(builder), loadSeconds};
}

const SceneInfo* SceneRegistry::Find(std::string_view name) {
    auto it = Scenes().find(name);
    return it == Scenes().end() ? nullptr : &it->second;
}

void SceneRegistry::Clear() { Scenes().clear(); }

}  // namespace reef
