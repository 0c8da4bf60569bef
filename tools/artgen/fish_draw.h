// Paints one fish from its style row, in model units: body about 0.8 long, facing +x,
// centred near the origin, y up (the caller sets the transform, see FitTransform).
#pragma once

#include <cairo.h>

#include "fish_style.h"
#include "geometry.h"

namespace artgen {

struct FishPose {
    double bend = 0;          // arch of the whole body (curvature, 1 / model units)
    double tailAngle = 0;     // tail swing about its joint, degrees
    double finAngle = 0;      // pectoral fin swing about its joint, degrees
    double auraRadius = 0.6;  // radius of the glow behind grand fish, model units
};

// Which parts to paint: the rigs paint each part into its own region.
enum FishPart : unsigned {
    kPartTail = 1u << 0,
    kPartBody = 1u << 1,  // body, dorsal and belly fins, markings, face, ornaments
    kPartFin = 1u << 2,   // pectoral fin
    kPartAura = 1u << 3,  // glow and sparkles around the fish
    kPartAll = 15u,
};

// Where the tail and the pectoral fin hinge, in model units.
struct FishJoints {
    Pt tail;
    Pt fin;
};

FishJoints JointsOf(const FishStyle& s);

void PaintFish(cairo_t* cr, const FishStyle& s, const FishPose& pose, unsigned parts);

}  // namespace artgen
