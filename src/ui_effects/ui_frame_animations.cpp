/*
 * Shows pictures chosen by index, by name or by time on UI images, sprite renderers and materials.
 * Index setters limit the value before looking up a picture and then push it to the component
 * beside them. The two timed players add up delta time in OnUpdate, step one frame when their
 * interval is reached and start the timer again from 0. UVLooper has no frames and slides the
 * texture offset instead.
 */
#include "ui_effects/ui_frame_animations.h"

#include <algorithm>
#include <string>

#include "core_utils/my_random.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/fx/renderers/world_renderers.h"
#include "platform/services/sprite.h"
#include "platform/services/sprite_atlas.h"
#include "platform/ui/image.h"

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
}

// ---- UIFrameAnimate

void UIFrameAnimate::SetAnimation(int index) {
    if (aniDataList.empty()) return;
    // With 3 animations, 7 becomes 2 and -1 becomes 0. The empty list is turned away first because
    // its upper bound would be -1, and std::clamp needs a bound not below the lower one.
    index = std::clamp(index, 0, static_cast<int>(aniDataList.size()) - 1);
    curAniData = aniDataList[index];
    _aniName = curAniData.name;
    UpdateFrame();
}

void UIFrameAnimate::aniIndex(int value) {
    if (value == _aniIndex) return;
    _aniIndex = value;
    SetAnimation(value);
}

void UIFrameAnimate::SetAnimation(std::string_view name) {
    if (name == _aniName) return;
    _aniName = name;
    for (size_t i = 0; i < aniDataList.size(); ++i) {
        if (aniDataList[i].name != name) continue;
        if (static_cast<int>(i) != _aniIndex) {
            _aniIndex = static_cast<int>(i);
            SetAnimation(_aniIndex);
        }
        return;
    }
}

void UIFrameAnimate::UpdateFrame() {
    const int n = static_cast<int>(curAniData.sprites.size());
    if (n == 0) return;
    // With 4 sprites, index 4 is past the end and hides the node, while the image gets sprite 0.
    // The double modulo keeps negative indices in range: -1 gives sprite 3.
    if (curFrameIndex >= n) GetNode()->SetActive(false);
    if (auto* image = GetComponent<reef::Image>())
        image->SetSprite(curAniData.sprites[((curFrameIndex % n) + n) % n]);
}

void UIFrameAnimate::OnUpdate() {
    timer += reef::Time::DeltaTime();
    if (timer < curAniData.speed) return;
    // The overshoot is dropped: with a speed of 0.1 and updates of 0.04 seconds, the step comes at
    // 0.12 and counting restarts from 0. A long update still advances one frame only.
    timer = 0;
    ++curFrameIndex;
    UpdateFrame();
}

// ---- UIAtlasFrame

reef::Image* UIAtlasFrame::Target() const { return GetComponent<reef::Image>(); }

std::string UIAtlasFrame::GetNameFromTemplate(int i) const {
    std::string out;
    const std::string digits = std::to_string(i);
    // Each '*' becomes the whole number without padding: "a*_*" with 12 gives "a12_12".
    for (char c : atlasNameTemplate) {
        if (c == '*')
            out += digits;
        else
            out += c;
    }
    return out;
}

void UIAtlasFrame::index(int value) {
    // indexMax itself is a valid index; a negative one leaves only 0.
    value = std::clamp(value, 0, std::max(indexMax, 0));
    const std::string name = GetNameFromTemplate(value);
    ResetImageSprite(name);
    _frameName = name;
    // Set last, because ResetImageSprite writes 0 here when it falls back to defaultSprite.
    _index = value;
}

void UIAtlasFrame::frameName(std::string_view name) {
    ResetImageSprite(name);
    _frameName = name;
}

std::string UIAtlasFrame::ResetImageSprite(std::string_view name) {
    std::shared_ptr<const reef::Sprite> sprite = atlas ? atlas->GetSprite(name) : nullptr;
    reef::Image* image = Target();
    // Without a default, a missing sprite clears the image instead.
    if (!sprite && defaultSprite) {
        if (image) image->SetSprite(defaultSprite);
        _index = 0;
        return defaultSprite->name;
    }
    if (image) {
        image->SetSprite(sprite);
        if (isCreated && sprite) image->SetNativeSize();
    }
    return sprite ? sprite->name : std::string();
}

void UIAtlasFrame::SetRandomIndex(int min, int max) {
    // Range leaves out its upper bound: 2 and 5 give 2, 3 or 4. An empty or reversed range gives
    // min.
    index(max > min ? BrinUtils::MyRandom::Range(min, max) : min);
}

void UIAtlasFrame::SetRandomFrameName() {
    if (!atlas || atlas->SpriteCount() == 0) return;
    const int i = BrinUtils::MyRandom::Range(0, atlas->SpriteCount());
    std::string name = atlas->Sprites()[i]->name;
    // The suffix is cut off because the name goes back to the atlas as a lookup key.
    if (name.ends_with(kCloneSuffix)) name.resize(name.size() - kCloneSuffix.size());
    frameName(name);
}

// ---- BhvSpriteIndex and framSprite

void BhvSpriteIndex::index(int value) {
    // For an empty list the bound is lifted from -1 to 0; UpdateFromIndex then finds no sprite and
    // clears the renderer.
    value = std::clamp(value, 0, std::max(static_cast<int>(sprites.size()) - 1, 0));
    UpdateFromIndex(value);
    _index = value;
}

void BhvSpriteIndex::UpdateFromIndex(int value) {
    auto* r = GetComponent<reef::SpriteRenderer>();
    if (!r) return;
    const bool has = isCreated && value >= 0 && value < static_cast<int>(sprites.size());
    r->sprite = has ? sprites[value] : nullptr;
}

void framSprite::OnUpdate() {
    timer += reef::Time::DeltaTime();
    if (timer < timerUnit) return;
    timer = 0;
    ++index;
    BhvSpriteIndex* s = spriteIndex.Get();
    // The counter itself keeps growing; from 0 with a spriteCount of 4, the sprites shown are 1,
    // 2, 3, 0.
    if (s && spriteCount > 0) s->index(index % spriteCount);
}

// ---- BhvTextureIndex and UVLooper

void BhvTextureIndex::index(int value) {
    _index = std::clamp(value, 0, std::max(static_cast<int>(textures.size()) - 1, 0));
    ChangeTexture();
}

void BhvTextureIndex::ChangeTexture() {
    if (textures.empty()) return;
    auto* r = GetComponent<reef::QuadRenderer>();
    if (!r || !r->sharedMaterial || _index >= static_cast<int>(textures.size()) || !textures[_index])
        return;
    // Written into the material the renderer points to, so whatever else uses that material shows
    // the new texture too.
    r->sharedMaterial->mainTexture = textures[_index];
}

void UVLooper::OnCreate() { rendererComp = GetComponent<reef::QuadRenderer>(); }

void UVLooper::OnUpdate() {
    reef::QuadRenderer* r = rendererComp.Get();
    if (!r) return;
    reef::Material* m = r->material();
    // Scaling by delta time makes uvSpeed an offset per second: 0.5 over 0.02 seconds adds 0.01.
    m->mainTextureOffset = m->mainTextureOffset + uvSpeed * reef::Time::DeltaTime();
}
