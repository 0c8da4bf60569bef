// Scenes: a named set of root nodes, built by code.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reef {

class Node;

class Scene {
public:
    // Both out of line: they destroy roots_, which needs the whole Node.
    explicit Scene(std::string_view name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    Node* Root(int i) const { return roots_[i].get(); }
    Node* FindRoot(std::string_view name) const;
    // A node by "/"-joined path from a root ("Canvas/UIGameMain/buy").
    Node* Find(std::string_view path) const;
    // True once the scene runs: its components get their lifecycle steps.
    bool IsRunning() const { return running_; }

private:
    friend class Node;
    friend class Engine;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
    bool running_ = false;
};

// Fills a new scene with its nodes. Called with the scene being built as the target of
// Node::Create; lifecycle steps run only when the scene is activated.
using SceneBuilder = std::function<void(Scene&)>;

// A background scene load.
struct SceneLoad {
    std::string name;
    float progress = 0;           // 0…0.9 while loading, 1 once activated
    bool isDone = false;          // activated
    bool allowActivation = true;  // when false the load waits at 0.9
    bool failed = false;          // no such scene
};

struct SceneInfo {
    SceneBuilder builder;
    double loadSeconds = 0;  // minimum background load time (lets loading screens be seen)
};

class SceneRegistry {
public:
    static void Register(std::string_view name, SceneBuilder builder, double loadSeconds = 0);
    static const SceneInfo* Find(std::string_view name);
    static void Clear();
};

}  // namespace reef
