// Components that change what a node shows, frame by frame or by index:
//   UIFrameAnimate   named flip-books of sprites on a UI image; each plays once, then hides
//                    its node.
//   UIAtlasFrame     a sprite of an atlas by name, the name made from a template ("coin_*").
//   BhvSpriteIndex   the sprite at an index on a world sprite renderer; framSprite steps
//                    that index at a fixed rate, a looping flip-book.
//   BhvTextureIndex  the texture at an index on a quad renderer's shared material (every
//                    renderer sharing it changes).
//   UVLooper         scrolls a quad renderer's own texture steadily.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace reef {
class Image;
class QuadRenderer;
class SpriteAtlas;
struct Sprite;
struct Texture;
}  // namespace reef

using SpriteList = std::vector<std::shared_ptr<const reef::Sprite>>;

class UIFrameAnimate : public reef::Component {
    REEF_COMPONENT(UIFrameAnimate)
  public:
    struct AniData {
        std::string name;
        SpriteList sprites;
        float speed = 1;  // seconds a frame
        bool loop = true; // kept with the record; playback does not read it
    };

    std::vector<AniData> aniDataList;
    float timer = 0;           // seconds in the current frame
    int32_t curFrameIndex = 0; // frames shown so far
    AniData curAniData;
    int32_t _aniIndex = 0;
    std::string _aniName;

    // Makes the record at `index` (clamped) current and redraws; the frame count runs on.
    void SetAnimation(int index);
    // The first record of that name, when it is another than the current one.
    void SetAnimation(std::string_view name);
    int aniIndex() const { return _aniIndex; }
    void aniIndex(int value);
    const std::string& aniName() const { return _aniName; }
    void aniName(std::string_view value) { SetAnimation(value); }
    // Shows frame curFrameIndex (wrapped); past the last frame the node is hidden.
    void UpdateFrame();

    void OnUpdate() override;
};

class UIAtlasFrame : public reef::Component {
    REEF_COMPONENT(UIAtlasFrame)
  public:
    std::shared_ptr<const reef::SpriteAtlas> atlas;
    std::shared_ptr<const reef::Sprite> defaultSprite;  // shown for a missing name
    std::string atlasNameTemplate = "*";                // each "*" becomes the index
    bool isCreated = false;
    int32_t _index = 0;
    int32_t indexMax = 99999;
    std::string _frameName;

    int index() const { return _index; }
    // Clamped to 0 … indexMax; shows the sprite named after it.
    void index(int value);
    const std::string& frameName() const { return _frameName; }
    void frameName(std::string_view name);
    std::string GetNameFromTemplate(int index) const;
    // Shows the sprite of that name (the default sprite, and index 0, when it is missing);
    // sized to the sprite once created. Returns the shown sprite's name.
    std::string ResetImageSprite(std::string_view name);
    // A random index in min … max - 1.
    void SetRandomIndex(int min, int max);
    // A random sprite of the atlas.
    void SetRandomFrameName();

    void OnCreate() override { isCreated = true; }

  private:
    reef::Image* Target() const;
};

class BhvSpriteIndex : public reef::Component {
    REEF_COMPONENT(BhvSpriteIndex)
  public:
    SpriteList sprites;
    bool isCreated = false;
    int32_t _index = 0;

    int index() const { return _index; }
    // Clamped to the list; shows that sprite (none before creation).
    void index(int value);
    void UpdateFromIndex(int value);

    void OnCreate() override { isCreated = true; }
};

class framSprite : public reef::Component {
    REEF_COMPONENT(framSprite)
  public:
    reef::Handle<BhvSpriteIndex> spriteIndex;
    int32_t spriteCount = 0;
    float timer = 0;
    float timerUnit = 0.2f;  // seconds a frame
    int32_t index = 0;

    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(spriteIndex); }
};

class BhvTextureIndex : public reef::Component {
    REEF_COMPONENT(BhvTextureIndex)
  public:
    std::vector<std::shared_ptr<const reef::Texture>> textures;
    int32_t _index = 0;

    int index() const { return _index; }
    void index(int value);
    // Puts the texture at the index on the renderer's shared material.
    void ChangeTexture();
};

class UVLooper : public reef::Component {
    REEF_COMPONENT(UVLooper)
  public:
    reef::Vec2 uvSpeed;  // texture offset per second
    reef::Handle<reef::QuadRenderer> rendererComp;

    void OnCreate() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(rendererComp); }
};
