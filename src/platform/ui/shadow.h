// Shadow and outline effects of a graphic: copies of it drawn behind it, offset and tinted.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace reef {

class Shadow : public Component {
    REEF_COMPONENT(Shadow)
public:
    Shadow() : Component(DrawRole::Shadow) {}
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};  // canvas units, y up
    bool useGraphicAlpha = true; // the copies fade with the graphic

    static constexpr int kMaxCopies = 4;
    // Offsets of the copies drawn behind the graphic; returns how many.
    virtual int Offsets(Vec2 out[kMaxCopies]) const {
        out[0] = effectDistance;
        return 1;
    }
    // The colour of the copies for a graphic drawn in `graphicColor`.
    Color CopyColor(Color graphicColor) const {
        return useGraphicAlpha ? effectColor.WithAlpha(effectColor.a * graphicColor.a) : effectColor;
    }
};

// Four copies around the graphic: an outline.
class Outline final : public Shadow {
    REEF_COMPONENT(Outline)
public:
    int Offsets(Vec2 out[kMaxCopies]) const override {
        const Vec2 d = effectDistance;
        out[0] = {d.x, d.y};
        out[1] = {-d.x, d.y};
        out[2] = {d.x, -d.y};
        out[3] = {-d.x, -d.y};
        return 4;
    }
};

}  // namespace reef
