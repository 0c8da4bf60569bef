// Node templates stored under a resource path, the way content loads by path.
//
// Code registers a builder under a path ("effects/coin"); the first Load of that path in an
// engine builds the template under an inactive holder in the persistent scene, so it never
// runs and survives scene changes, and later loads hand out the same template. Copy it
// with Node::Instantiate. Main thread only.
#pragma once

#include <functional>
#include <string_view>

namespace reef {

class Node;

class Prefabs {
  public:
    // Builds the template's root under `parent` and returns it.
    using Builder = std::function<Node*(Node* parent)>;

    // Registers (or replaces) the builder of a path, for every engine from now on.
    static void Register(std::string_view path, Builder builder);
    static bool IsRegistered(std::string_view path);
    // The template of a path in the current engine, built on first use; null for a path
    // with no builder, a builder that made nothing, or no engine.
    static Node* Load(std::string_view path);
    // Forgets every builder (templates already built stay with their engine).
    static void Clear();
};

}  // namespace reef
