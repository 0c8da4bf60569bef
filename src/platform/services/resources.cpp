/*
 * Turns content paths into shared resources and keeps each result in a map per kind until the
 * caches are cleared. Texts, images, sprites, atlases and clips go through Cached, which looks in
 * the map, checks the path and then runs the loader's lambda to find, read and build the resource.
 * LoadDataAsset follows the same steps by hand, because its key holds the type as well as the
 * path. Misses are stored like hits, so a file added later is not seen until ClearCache or
 * SetRoot.
 */
#include "platform/services/resources.h"

#include <algorithm>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/log.h"

namespace reef {
namespace fs = std::filesystem;
namespace {

// Loaded resources by path; a null entry remembers a miss (warned once).
template <class T>
using Cache = std::map<std::string, std::shared_ptr<T>, std::less<>>;

struct State {
    std::string root;  // set by SetRoot; empty means the default
    Cache<const TextAsset> texts;
    Cache<const Texture> textures;
    Cache<const Sprite> sprites;
    Cache<const SpriteAtlas> atlases;
    Cache<const AudioClip> clips;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<DataAsset>> assets;
};

State& S() {
    static State s;
    return s;
}

std::string Stem(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void WarnMissing(std::string_view kind, std::string_view path, std::string_view tried,
                 IfMissing m) {
    if (m == IfMissing::Warn)
        Log::Warning("resources: no {} at \"{}\" (looked for {} under {})", kind, path, tried,
                     Resources::Root());
}

// The cached entry for path, or runs load (once; a miss is remembered too).
template <class T, class F>
std::shared_ptr<T> Cached(Cache<T>& cache, std::string_view path, F&& load) {
    // A hit may be null: the first miss settles whether a warning is logged, and later calls
    // return null quietly whatever their IfMissing.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // A refused path is not stored, so it is logged again on each call.
    if (!Resources::IsSafePath(path)) {
        Log::Error("resources: refused path \"{}\" (absolute or leaving the content root)", path);
        return nullptr;
    }
    std::shared_ptr<T> r = load();
    cache.emplace(std::string(path), r);
    return r;
}

}  // namespace

// Entries and remembered misses from the old root must not answer for the new one. An empty dir
// goes back to DefaultRoot().
void Resources::SetRoot(const std::string& dir) {
    ClearCache();
    S().root = dir;
}

std::optional<std::string> Resources::ReadWholeFile(const std::string& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string out;
    char chunk[64 * 1024];
    while (out.size() <= limit) {
        // Asks for at most one byte past limit: with limit 100000 a longer file is read as 65536
        // and then 34465 bytes, and size 100001 ends the loop. The limit must stay below the
        // largest size_t, or limit + 1 wraps to 0.
        const size_t want = std::min(sizeof chunk, limit + 1 - out.size());
        in.read(chunk, static_cast<std::streamsize>(want));
        // A short last read sets the fail bit, so its bytes are appended before the stream is
        // tested.
        out.append(chunk, static_cast<size_t>(in.gcount()));
        if (!in) break;
    }
    return out;
}

std::string Resources::Root() { return S().root.empty() ? DefaultRoot() : S().root; }

std::string Resources::DefaultRoot() {
    if (const char* env = std::getenv("FM_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "content";
    // Installed: PREFIX/bin/NAME reads PREFIX/share/NAME; in a build tree: bin/../content.
    const fs::path prefix = exe.parent_path().parent_path();
    // /usr/bin/game gives the prefix /usr and looks for /usr/share/game; if that is no directory,
    // /usr/content is used.
    const fs::path installed = prefix / "share" / exe.filename();
    if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
    return (prefix / "content").lexically_normal().string();
}

bool Resources::IsSafePath(std::string_view path) {
    // A NUL would end the name early at the system call, so the file opened would differ from the
    // path checked.
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash show up as an empty last part: "a/" yields "a", then "" at
    // start 2, and is refused. ".." counts only as a whole part, so "a..b" passes.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::FindFile(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) {
    if (!IsSafePath(path)) return std::nullopt;
    const std::string base = Root() + "/" + std::string(path);
    for (std::string_view ext : extensions) {
        std::string file = base + std::string(ext);
        std::error_code ec;
        // With ec passed, a file-system error counts as not found instead of throwing; a directory
        // of that name is skipped.
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path, IfMissing m) {
    return Cached(S().texts, path, [&]() -> std::shared_ptr<const TextAsset> {
        auto file = FindFile(path, {".txt", ".csv", ".json"});
        // FindFile settles on one file; if that one cannot be opened, the next extension is not
        // tried and the text counts as missing.
        std::optional<std::string> bytes = file ? Resources::ReadWholeFile(*file) : std::nullopt;
        if (!bytes) {
            WarnMissing("text asset", path, ".txt .csv .json", m);
            return nullptr;
        }
        // Spreadsheet exports often start with a byte-order mark; it is not part of the text.
        if (bytes->rfind("\xEF\xBB\xBF", 0) == 0) bytes->erase(0, 3);
        return std::make_shared<TextAsset>(TextAsset{Stem(path), std::move(*bytes)});
    });
}

std::shared_ptr<const Texture> Resources::LoadTexture(std::string_view path, IfMissing m) {
    return Cached(S().textures, path, [&]() -> std::shared_ptr<const Texture> {
        auto file = FindFile(path, {".png"});
        if (!file) {
            WarnMissing("image", path, ".png", m);
            return nullptr;
        }
        return OpenImageFile(*file, std::string(path));
    });
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path, IfMissing m) {
    return Cached(S().sprites, path, [&]() -> std::shared_ptr<const Sprite> {
        // Shares the pixels with LoadTexture callers of the same path, and leaves the warning to
        // it, so a miss is not logged twice.
        auto tex = LoadTexture(path, m);
        if (!tex) return nullptr;
        auto s = std::make_shared<Sprite>();
        s->name = Stem(path);
        s->texture = tex;
        s->rect = {0, 0, tex->width, tex->height};
        s->nativeSize = {static_cast<float>(tex->width), static_cast<float>(tex->height)};
        return s;
    });
}

std::shared_ptr<const SpriteAtlas> Resources::LoadAtlas(std::string_view path, IfMissing m) {
    return Cached(S().atlases, path, [&]() -> std::shared_ptr<const SpriteAtlas> {
        auto file = FindFile(path, {".json"});
        std::optional<std::string> index = file ? Resources::ReadWholeFile(*file) : std::nullopt;
        if (!index) {
            WarnMissing("sprite atlas", path, ".json", m);
            return nullptr;
        }
        auto image = SpriteAtlas::IndexImage(*index);
        if (!image) {
            Log::Warning("resources: atlas \"{}\" has no usable index (no \"image\")", path);
            return nullptr;
        }
        // The image sits beside the index; it must stay inside the content root too.
        std::string dir = std::string(path.substr(0, path.rfind('/') + 1));
        // For "atlas/fish_icons" dir is "atlas/"; for a path without a slash, npos + 1 wraps to 0
        // and dir is empty.
        std::string imagePath = dir + *image;
        // LoadTexture adds ".png" itself, so "atlas/fish.png" becomes "atlas/fish".
        if (imagePath.size() > 4 && imagePath.ends_with(".png"))
            imagePath.resize(imagePath.size() - 4);
        if (!IsSafePath(imagePath)) {
            Log::Error("resources: atlas \"{}\" names a refused image \"{}\"", path, *image);
            return nullptr;
        }
        // Asks for a warning even for a Quiet caller: the index exists, so a missing image means a
        // broken atlas, not an absent optional one.
        auto tex = LoadTexture(imagePath, IfMissing::Warn);
        if (!tex) return nullptr;
        return SpriteAtlas::FromIndex(Stem(path), *index, tex);
    });
}

std::shared_ptr<const AudioClip> Resources::LoadAudio(std::string_view path, IfMissing m) {
    return Cached(S().clips, path, [&]() -> std::shared_ptr<const AudioClip> {
        auto file = FindFile(path, {".wav", ".ogg"});
        std::optional<std::string> bytes = file ? Resources::ReadWholeFile(*file) : std::nullopt;
        if (!bytes) {
            WarnMissing("audio clip", path, ".wav .ogg", m);
            return nullptr;
        }
        auto clip = std::make_shared<AudioClip>();
        clip->name = Stem(path);
        clip->path = *file;
        clip->bytes.assign(bytes->begin(), bytes->end());
        std::span<const uint8_t> span(clip->bytes);
        auto info = file->ends_with(".wav") ? ReadWavInfo(span) : ReadOggInfo(span);
        if (info) {
            clip->length = info->length;
            clip->channels = info->channels;
            clip->sampleRate = info->sampleRate;
        } else {
            Log::Warning("resources: cannot read the length of {}; using 0", *file);
        }
        // A long clip keeps its path and header figures but not its bytes. Swapping with an empty
        // vector gives the memory back; clear() would keep the capacity. The span above views
        // these bytes, so this must come after the header is read.
        if (clip->length > kStreamedSeconds) std::vector<uint8_t>().swap(clip->bytes);
        return clip;
    });
}

// The shared instance is not const, so a change by one holder is seen by the others. LoadAsset
// casts the result to T without a check, which holds because make builds a T and the key carries
// typeid(T).
std::shared_ptr<DataAsset> Resources::LoadDataAsset(
    std::string_view path, std::type_index type,
    const std::function<std::shared_ptr<DataAsset>()>& make, IfMissing m) {
    auto key = std::make_pair(type, std::string(path));
    auto& assets = S().assets;
    if (auto it = assets.find(key); it != assets.end()) return it->second;
    if (!IsSafePath(path)) {
        Log::Error("resources: refused path \"{}\" (absolute or leaving the content root)", path);
        return nullptr;
    }
    std::shared_ptr<DataAsset> asset;
    auto file = FindFile(path, {".json"});
    if (std::optional<std::string> text = file ? Resources::ReadWholeFile(*file) : std::nullopt) {
        asset = make();
        asset->SetAssetName(Stem(path));
        if (!asset->ReadJson(*text)) {
            Log::Warning("resources: data asset \"{}\" is not a JSON object", path);
            asset = nullptr;
        }
    } else {
        WarnMissing("data asset", path, ".json", m);
    }
    assets.emplace(std::move(key), asset);
    return asset;
}

// Keeps the root. A later load builds a second object beside one that a holder still has. A map
// added to State must be cleared here as well.
void Resources::ClearCache() {
    State& s = S();
    s.texts.clear();
    s.textures.clear();
    s.sprites.clear();
    s.atlases.clear();
    s.clips.clear();
    s.assets.clear();
}

}  // namespace reef
