/*
 * Sizes fish pictures and paints one posed fish into a pixel box, measuring it without its aura
 * first, then painting it under a clip.
 */
#include "fish_sprites.h"

#include <algorithm>
#include <cmath>

#include "fish_draw.h"

namespace artgen {

// Level 0 gives 96, level 10 gives 115 and level 33 gives 160.
int IconSize(int level) { return 96 + static_cast<int>(std::lround(64.0 * level / 33.0)); }
int JumpSize(int level) { return IconSize(level) + 16; }

void DrawFishInBox(cairo_t* cr, int level, const Box& box, bool leap, bool decorated) {
    const FishStyle& s = FishStyleOf(level);
    FishPose pose;
    if (leap) {
        pose.bend = 1.1;
        pose.tailAngle = -12;
        pose.finAngle = 20;
    }
    const unsigned parts = decorated ? kPartAll : (kPartAll & ~kPartAura);
    auto draw = [&](cairo_t* c, unsigned which) {
        if (leap) cairo_rotate(c, 0.45);
        PaintFish(c, s, pose, which);
    };
    // Fit the fish itself; the aura may spill to the box edge.
    const Box ext = ModelExtents([&](cairo_t* c) { draw(c, parts & ~kPartAura); });
    const double scale = std::min(box.w / ext.w, box.h / ext.h);
    // Dividing by the scale turns pixels into model units: 180 px at scale 300 is 0.6. The lambda
    // captures pose by reference, so the last draw sees this radius.
    pose.auraRadius = 0.5 * std::min(box.w, box.h) / scale;
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_clip(cr);
    FitTransform(cr, ext, box);
    draw(cr, parts);
    cairo_restore(cr);
}

}  // namespace artgen
