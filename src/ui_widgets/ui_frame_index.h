// Picks one of a list of sprites by index and shows it on an image.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class Image;
struct Sprite;
}  // namespace reef

class UIFrameIndex : public reef::Component {
    REEF_COMPONENT(UIFrameIndex)
  public:
    std::vector<std::shared_ptr<const reef::Sprite>> sprites;  // at least one entry
    bool lockedSize = false;                // keep the image's size when the sprite changes
    reef::Handle<reef::Image> targetImage;  // this node's image when unset
    int32_t _index = 0;

    int index() const { return _index; }
    // Clamps to the list, shows that sprite (an empty entry changes nothing), stores it.
    void index(int value);
    // The target image, taken from this node on first use.
    reef::Image* GetImage();

    void OnCreate() override { GetImage(); }
    void DeclareRefs(reef::RefVisitor& v) override { v(targetImage); }
};
