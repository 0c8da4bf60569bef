/*
 * Wraps the popup building blocks in shorter calls for the tile builders, and supplies the number
 * sequence their loops use as changing targets.
 */
#include "scenes/kit_gallery/tile_parts.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_parts.h"

namespace kit_gallery {

reef::Node* Part(std::string_view name, reef::Node* parent, reef::Vec2 at, reef::Vec2 size) {
    return popup_parts::Box(name, parent, at, size);
}

reef::Image* Picture(reef::Node* node, std::string_view sprite, reef::Color color) {
    // The empty name is handled here because a plain rectangle needs no sprite lookup.
    reef::Image* image = sprite.empty() ? node->AddComponent<reef::Image>()
                                        : popup_parts::AddSprite(node, sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

reef::TextLabel* Caption(reef::Node* node, std::string_view text, int size, reef::Color color) {
    return popup_parts::AddLabel(node, text, size, color);
}

// Starts 0.3, 0.918, 0.536, 0.154. It needs n of zero or more, since fmod keeps the sign of a
// negative input.
float Wave(int n) {
    // A fixed walk through 0 … 1 that never repeats a neighbour's value.
    const float v = std::fmod(static_cast<float>(n) * 0.618034f + 0.3f, 1.0f);
    return v;
}

}  // namespace kit_gallery
