// Content loaded by path: texts, sprites, atlases, audio clips and data assets.
//
// Paths are relative to the content root and written without extension
// ("config/fish", "atlas/fish_icons", "audio/se/click"). Each resource is loaded once and
// shared; a missing one yields null and a warning naming the path. Absolute paths and ".."
// components are refused (logged, null). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/services/audio_clip.h"
#include "platform/services/data_asset.h"
#include "platform/services/sprite_atlas.h"
#include "platform/services/text_asset.h"

namespace reef {

// Whether a missing resource is worth a warning (optional variants are looked up quietly).
enum class IfMissing { Warn, Quiet };

class Resources {
  public:
    // The content root: the folder set here (the --content option), else $FM_CONTENT_DIR,
    // else "PREFIX/share/NAME" for an executable installed as PREFIX/bin/NAME, else
    // "<folder of the executable>/../content" (a build tree). Setting it empties the caches.
    static void SetRoot(const std::string& dir);
    static std::string Root();
    static std::string DefaultRoot();

    // A whole file read by its file-system path (not a content path), bytes as they are;
    // nothing when it cannot be opened. At most limit + 1 bytes are read, so a caller with a
    // limit tells a longer file by the size (and an endless one, /dev/zero, ends).
    static std::optional<std::string> ReadWholeFile(const std::string& file,
                                                     size_t limit = static_cast<size_t>(-1) - 1);

    // A text file: "<path>.txt", ".csv" or ".json", the first that exists.
    static std::shared_ptr<const TextAsset> LoadText(std::string_view path,
                                                     IfMissing m = IfMissing::Warn);
    // A PNG image "<path>.png" as RGBA8 pixels.
    static std::shared_ptr<const Texture> LoadTexture(std::string_view path,
                                                      IfMissing m = IfMissing::Warn);
    // A PNG image "<path>.png" as one sprite covering it, pivot at the centre.
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view path,
                                                    IfMissing m = IfMissing::Warn);
    // An atlas: index "<path>.json" and the PNG it names beside it.
    static std::shared_ptr<const SpriteAtlas> LoadAtlas(std::string_view path,
                                                        IfMissing m = IfMissing::Warn);
    // A sound "<path>.wav" or ".ogg"; its length is read from the file's header (0, with a
    // warning, when it cannot be read).
    static std::shared_ptr<const AudioClip> LoadAudio(std::string_view path,
                                                      IfMissing m = IfMissing::Warn);
    // A data asset read from "<path>.json". One shared instance per type and path.
    template <class T>
    static std::shared_ptr<T> LoadAsset(std::string_view path, IfMissing m = IfMissing::Warn) {
        static_assert(std::is_base_of_v<DataAsset, T>, "LoadAsset needs a DataAsset");
        return std::static_pointer_cast<T>(LoadDataAsset(
            path, typeid(T), [] { return std::make_shared<T>(); }, m));
    }

    // The file "<root>/<path><ext>" for the first extension that exists; nothing otherwise
    // or when the path is refused.
    static std::optional<std::string> FindFile(std::string_view path,
                                               std::initializer_list<std::string_view> extensions);
    // True for a relative path without "..", empty or NUL parts.
    static bool IsSafePath(std::string_view path);
    // Forgets every cached resource (holders keep theirs).
    static void ClearCache();

  private:
    static std::shared_ptr<DataAsset> LoadDataAsset(
        std::string_view path, std::type_index type,
        const std::function<std::shared_ptr<DataAsset>()>& make, IfMissing m);
};

}  // namespace reef
