/*
 * Shows the sprite chosen by a clamped index on an image that is looked up once and then kept in
 * targetImage.
 */
#include "ui_widgets/ui_frame_index.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/ui/image.h"

reef::Image* UIFrameIndex::GetImage() {
    if (!targetImage) targetImage = GetComponent<reef::Image>();
    return targetImage.Get();
}

void UIFrameIndex::index(int value) {
    const int last = static_cast<int>(sprites.size()) - 1;
    value = std::max(0, std::min(value, last));
    if (last >= 0 && sprites[value]) {
        if (reef::Image* image = GetImage()) {
            image->SetSprite(sprites[value]);
            if (!lockedSize) image->SetNativeSize();
        }
    }
    // Stored even when no sprite or image was found.
    _index = value;
}
