// Operations on the children of a node.
#pragma once

#include <string_view>

#include "platform/core/node.h"

namespace BrinUtils {

class TranformExtend {
  public:
    // Destroys every child at the end of the frame (they are still counted until then).
    static void DestroyChildren(reef::Node* transform);
    // Destroys every child now, from the last to the first.
    static void DestroyChildrenImmediate(reef::Node* transform);
    // The first child, or null.
    static reef::Node* GetFirstChild(const reef::Node* transform);
    // The last child, or null.
    static reef::Node* GetLastChild(const reef::Node* transform);
    // Reorders the children by name as people sort words: letters alphabetically with
    // lower case before upper case of the same letter, digits before letters; descending
    // when reverse is set. Equal names keep their order.
    static void SortChildrenByName(reef::Node* transform, bool reverse = false);
    // The name order used by SortChildrenByName: negative, zero or positive.
    static int CompareNames(std::string_view a, std::string_view b);
};

}  // namespace BrinUtils
