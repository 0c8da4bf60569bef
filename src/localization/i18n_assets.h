// Components that swap one asset of their node for the current language's: a UI image's
// picture (I18NImage), a sprite renderer's sprite (I18NSprite), a sound source's clip
// (I18NAudioSource) and a frame-index widget's picture list (I18NFrameIndex).
//
// Each takes its target's current asset as the default at its first enabling (unless one is
// set), shows the first record of the current language (else the default) at every enabling
// and language change, and stays subscribed while disabled. With no records it never
// touches its target.
#pragma once

#include <memory>
#include <vector>

#include "localization/i18n.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/fx/renderers/world_renderers.h"
#include "platform/ui/image.h"
#include "ui_widgets/ui_frame_index.h"

namespace BrinUtils::I18n {

// The shared mechanics; Derived supplies FindTarget(), Current(target), Apply(target, asset)
// and Records() (a vector of records with `language` and an asset member).
template <class Derived, class Target, class Asset>
class I18NAssetSwap : public reef::Component {
  public:
    void OnEnable() override {
        if (!_initialized) _init();
        _updateTranslation(I18N::Instance()->gameLang());
    }
    void OnDestroy() override {
        if (_initialized) I18N::OnLanguageChanged().RemoveListener(listener_);
    }

  protected:
    I18NAssetSwap() = default;
    I18NAssetSwap(const I18NAssetSwap& o) : reef::Component(o), target_(o.target_) {}

    bool _initialized = false;
    reef::Handle<Target> target_;

    void _init() {
        auto& self = static_cast<Derived&>(*this);
        target_ = GetNode()->template GetComponent<Target>();
        if (Target* t = target_.Get(); t && self.DefaultAsset() == Asset{})
            self.DefaultAsset() = self.Current(*t);
        _initialized = true;
        listener_ = I18N::OnLanguageChanged().Bind(static_cast<I18NAssetSwap*>(this),
                                                   &I18NAssetSwap::_onLanguageChanged);
    }
    void _onLanguageChanged(LanguageCode newLang) { _updateTranslation(newLang); }
    void _updateTranslation(LanguageCode newLang) {
        auto& self = static_cast<Derived&>(*this);
        const auto& records = self.Records();
        if (records.empty()) return;
        Target* t = target_.Get();
        if (!t) return;
        const Asset* chosen = &self.DefaultAsset();
        for (const auto& r : records)
            if (r.language == newLang) {
                chosen = &Derived::AssetOf(r);
                break;
            }
        self.Apply(*t, *chosen);
    }

  private:
    reef::ListenerId listener_ = 0;
};

using SpritePtr = std::shared_ptr<const reef::Sprite>;

class I18NImage : public I18NAssetSwap<I18NImage, reef::Image, SpritePtr> {
    REEF_COMPONENT(I18NImage)
  public:
    enum class SIZE_MODE : int32_t { NONE = 0, NATIVE_SIZE = 1, KEEP_HEIGHT = 2, KEEP_WIDTH = 3 };

    SpritePtr _defaultImage;
    std::vector<I18NSprites> _images;
    SIZE_MODE sizeMode = SIZE_MODE::NONE;

    SpritePtr& DefaultAsset() { return _defaultImage; }
    const std::vector<I18NSprites>& Records() const { return _images; }
    static const SpritePtr& AssetOf(const I18NSprites& r) { return r.image; }
    static SpritePtr Current(const reef::Image& img) { return img.GetSprite(); }
    void Apply(reef::Image& img, const SpritePtr& sprite);
    void DeclareRefs(reef::RefVisitor& v) override { v(target_); }
};

class I18NSprite : public I18NAssetSwap<I18NSprite, reef::SpriteRenderer, SpritePtr> {
    REEF_COMPONENT(I18NSprite)
  public:
    SpritePtr _defaultSprite;
    std::vector<I18NSprites> _sprites;

    SpritePtr& DefaultAsset() { return _defaultSprite; }
    const std::vector<I18NSprites>& Records() const { return _sprites; }
    static const SpritePtr& AssetOf(const I18NSprites& r) { return r.image; }
    static SpritePtr Current(const reef::SpriteRenderer& r) { return r.sprite; }
    static void Apply(reef::SpriteRenderer& r, const SpritePtr& sprite) { r.sprite = sprite; }
    void DeclareRefs(reef::RefVisitor& v) override { v(target_); }
};

using ClipPtr = std::shared_ptr<const reef::AudioClip>;

class I18NAudioSource : public I18NAssetSwap<I18NAudioSource, reef::AudioSource, ClipPtr> {
    REEF_COMPONENT(I18NAudioSource)
  public:
    ClipPtr _defaultClip;
    std::vector<I18NSounds> _clips;

    ClipPtr& DefaultAsset() { return _defaultClip; }
    const std::vector<I18NSounds>& Records() const { return _clips; }
    static const ClipPtr& AssetOf(const I18NSounds& r) { return r.clip; }
    static ClipPtr Current(const reef::AudioSource& s) { return s.Clip(); }
    // The clip is set, not played.
    static void Apply(reef::AudioSource& s, const ClipPtr& clip) { s.SetClip(clip); }
    void DeclareRefs(reef::RefVisitor& v) override { v(target_); }
};

using SpriteList = std::vector<SpritePtr>;

class I18NFrameIndex : public I18NAssetSwap<I18NFrameIndex, UIFrameIndex, SpriteList> {
    REEF_COMPONENT(I18NFrameIndex)
  public:
    SpriteList _defaultSprites;
    std::vector<I18NFrames> _spritesList;

    SpriteList& DefaultAsset() { return _defaultSprites; }
    const std::vector<I18NFrames>& Records() const { return _spritesList; }
    static const SpriteList& AssetOf(const I18NFrames& r) { return r.image; }
    static SpriteList Current(const UIFrameIndex& f) { return f.sprites; }
    // The widget shows its current index from the new list.
    static void Apply(UIFrameIndex& f, const SpriteList& sprites);
    void DeclareRefs(reef::RefVisitor& v) override { v(target_); }
};

}  // namespace BrinUtils::I18n
