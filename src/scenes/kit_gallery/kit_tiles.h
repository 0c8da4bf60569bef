// The tiles of the kit gallery: one live demonstration per kit component.
//
// A tile builder fills a design box of kTileArea (centred at the origin of `area`) with its
// component at work; the gallery scales the box into its grid cell and writes the caption
// below it. A demonstration that must be restarted now and then puts a KitLoop on a node.
// Each group of tiles lives in a source file of its own and is listed in kit_gallery.cpp.
#pragma once

#include <span>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace reef {
class Node;
}

namespace kit_gallery {

// Width and height of a tile's drawing area, in the tile's own units.
constexpr reef::Vec2 kTileArea{240, 150};

struct KitTile {
    const char* name;                // caption: the component's name
    void (*build)(reef::Node* area); // fills the area
};

// Calls `step` at start (count 0), then every `period` seconds of game time with the count
// of periods so far. The step finds what it drives under the node; it holds no state of
// its own, so a loop never allocates.
class KitLoop : public reef::Component {
    REEF_COMPONENT(KitLoop)
  public:
    float period = 2;
    void (*step)(reef::Node& node, int count) = nullptr;
    float timer = 0;
    int count = 0;

    void OnStart() override;
    void OnUpdate() override;
};
// Puts a loop on `node`; `offset` seconds of its first period have passed at start, so
// the first repeat comes `period - offset` seconds in.
KitLoop* AddLoop(reef::Node* node, float period, void (*step)(reef::Node&, int),
                 float offset = 0);

// The groups, in gallery order.
std::span<const KitTile> WidgetTiles();
std::span<const KitTile> EffectTiles();
std::span<const KitTile> BehaviourTiles();

}  // namespace kit_gallery
