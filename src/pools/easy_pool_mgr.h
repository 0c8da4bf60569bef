// Scene pools by name: one manager collects the pools on its direct children and hands
// out copies by the child's node name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class Node;
}
class BhvEasyPool;

// Node names of the game's scene pools.
struct E_EasyPollType {
    static constexpr const char* BoxOpen = "BoxOpen";            // chest and coin-fish burst
    static constexpr const char* LightFishPos = "LightFishPos";  // cell highlight
    static constexpr const char* CoinBomb = "CoinBomb";          // coins of a swimming fish
    static constexpr const char* UICoinIcon = "UICoinIcon";      // a flying coin icon
};

class EasyPoolMgr : public reef::Component {
    REEF_COMPONENT(EasyPoolMgr)

  public:
    // The manager of the current scene (the last one created).
    static inline reef::Handle<EasyPoolMgr> I;

    // Name lookup that takes string views without copying them.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, reef::Handle<BhvEasyPool>, NameHash, std::equal_to<>> ht;

    // Collects the pools of the direct children under their node names.
    void init();
    // A copy from the pool of that name; null when there is no such pool.
    reef::Node* GetTarget(std::string_view type);
    // Back into the pool of that name; destroyed when there is no such pool.
    void PutTarget(std::string_view type, reef::Node* target);
    // Every child of `target` into the pool of that name (destroyed when there is none).
    void PutAll(std::string_view type, reef::Node* target);
    // The pool of that name, or null.
    BhvEasyPool* Find(std::string_view type) const;

    void OnCreate() override;
    void OnDestroy() override;
    void DeclareRefs(reef::RefVisitor& v) override {
        for (auto& [name, pool] : ht) v(pool);
    }
};
