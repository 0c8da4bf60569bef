// The kit gallery scene "kit": every component of the studio kit's widgets, effects and
// behaviours running live on one screen, each tile captioned with the component's name.
//
// Nodes a script can reach: "//KitGallery" (the grid), "//tile<N>" (the N-th tile, its
// caption "//tile<N>/caption").
#pragma once

#include <span>

namespace reef {
class Scene;
}

namespace kit_gallery {
struct KitTile;

inline constexpr const char* kSceneName = "kit";

// Every tile of the gallery, in order.
std::span<const KitTile> AllTiles();
}  // namespace kit_gallery

// Builds the gallery (registered as "kit" by RegisterGameScenes).
void BuildKitGallery(reef::Scene&);
