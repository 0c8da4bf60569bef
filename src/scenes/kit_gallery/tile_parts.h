// Small builders the gallery tiles share.
#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace reef {
class Node;
class Image;
class TextLabel;
}  // namespace reef

namespace kit_gallery {

// A node with a fixed-size rectangle centred `at` from its parent's centre.
reef::Node* Part(std::string_view name, reef::Node* parent, reef::Vec2 at, reef::Vec2 size);
// An image of the interface atlas (sliced when the sprite has borders) that lets touches
// through; a plain rectangle in `color` when the sprite is empty.
reef::Image* Picture(reef::Node* node, std::string_view sprite,
                     reef::Color color = reef::Color::White());
// A centred label that lets touches through.
reef::TextLabel* Caption(reef::Node* node, std::string_view text, int size,
                         reef::Color color = reef::Color::White());
// A deterministic value in 0 … 1 for the n-th step of a demonstration.
float Wave(int n);

}  // namespace kit_gallery
