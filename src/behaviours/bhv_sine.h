// BhvSine: oscillates one channel of its node (a position axis, a scale or an Euler angle)
// around its rest value. Movement made by other code shifts the rest value, so the wave
// follows the node instead of fighting it.
#pragma once

#include <cstdint>

#include "behaviours/sine_base.h"

namespace BrinUtils {

class BhvSine : public SineBase {
    REEF_COMPONENT(BhvSine)
  public:
    enum Movement : int32_t {
        horizontal = 0,  // local position x
        vertical = 1,    // local position y
        depth = 2,       // local position z
        scale = 3,       // uniform local scale
        scaleX = 4,
        scaleY = 5,
        scaleZ = 6,
        eulerX = 7,  // local Euler angles
        eulerY = 8,
        eulerZ = 9,
        value = 10,  // drives nothing: read the output with GetValue
    };

    Movement movement = vertical;

    void SetMovement(Movement m);

  protected:
    void Init() override;
    void UpdateFromPhase(float v) override;

  private:
    float Read() const;
    void Write(float v);
};

}  // namespace BrinUtils
