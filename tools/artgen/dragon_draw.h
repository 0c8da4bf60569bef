// The five dragons: serpentine bodies with horns, mane and whiskers, one colour scheme
// and body curve each. Model units, y up, about 1.1 wide, head on the right.
#pragma once

#include <cairo.h>

namespace artgen {

constexpr int kDragonCount = 5;

// `decor` adds the glow, twinkles and lightning around the dragon (not measured for fitting).
void PaintDragon(cairo_t* cr, int dragon, bool decor);

}  // namespace artgen
