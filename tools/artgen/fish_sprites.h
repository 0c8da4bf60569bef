// Fish pictures at a given size: the cell icon, the leaping pose and the big picture.
#pragma once

#include <cairo.h>

#include "geometry.h"

namespace artgen {

// Side of the square icon box for a level: small fish get small icons (the buy button
// scales the lowest levels up), the top levels fill a cell.
int IconSize(int level);
int JumpSize(int level);
constexpr int kBigSize = 360;

// Draws fish `level` (0 … 33) fitted into `box` (pixels); `leap` arches the body and tilts
// it nose-up; `decorated` adds the aura and sparkles of the grand levels.
void DrawFishInBox(cairo_t* cr, int level, const Box& box, bool leap, bool decorated);

}  // namespace artgen
