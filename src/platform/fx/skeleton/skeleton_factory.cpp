/*
 * Loads skeleton data and texture atlases as resources, keeps them in one process-wide cache, and
 * joins data and atlas of the same name into an armature on a new node. A load uses two indexes:
 * path and scale decide whether the resource is read again, and the name it is then filed under is
 * what lookups and armature building go by. Both loads belong before the build: without data it
 * fails, without an atlas it warns and sets the display up with a null one.
 */
#include "platform/fx/skeleton/skeleton_factory.h"

#include <map>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/fx/skeleton/armature_display.h"
#include "platform/services/resources.h"

namespace reef {

namespace {

struct Cache {
    std::string folder = "skeleton/";
    std::map<std::pair<std::string, float>, std::shared_ptr<const SkeletonData>> dataByPath;
    std::map<std::pair<std::string, float>, std::shared_ptr<const SkeletonAtlas>> atlasByPath;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> dataByName;
    std::map<std::string, std::shared_ptr<const SkeletonAtlas>, std::less<>> atlasByName;
    // What an empty data name means to BuildArmature; each successful load replaces it, a cache
    // hit included.
    std::shared_ptr<const SkeletonData> lastData;
};

Cache& TheCache() {
    static Cache c;
    return c;
}

// The last part of a path ("skeleton/Lv_1_tex" → "Lv_1_tex").
std::string_view BaseName(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonFactory::LoadSkeletonData(std::string_view path,
                                                                      float scale,
                                                                      std::string_view alias) {
    Cache& c = TheCache();
    // Written as a negation so that NaN falls back to 1 along with zero and negative scales; NaN
    // in a map key would also break the ordering.
    if (!(scale > 0)) scale = 1;
    const std::string full = c.folder + std::string(path);
    auto key = std::make_pair(full, scale);
    std::shared_ptr<const SkeletonData> data;
    if (auto it = c.dataByPath.find(key); it != c.dataByPath.end()) {
        data = it->second;
    } else {
        auto text = Resources::LoadText(full);
        if (!text) return nullptr;
        auto parsed = ParseSkeleton(text->text, scale, full);
        if (!parsed) return nullptr;
        // Done before caching, so the shared entry already has its name. Nothing is cut off here:
        // unnamed data at "a/Lv_2_ske" becomes "Lv_2_ske".
        if (parsed->name.empty()) parsed->name = BaseName(path);
        data = parsed;
        c.dataByPath.emplace(key, data);
    }
    std::string name = alias.empty() ? data->name : std::string(alias);
    // The path entry is shared and const, so an alias goes onto a copy, and later loads without an
    // alias still find the data's own name.
    if (name != data->name) {
        auto renamed = std::make_shared<SkeletonData>(*data);
        renamed->name = name;
        data = renamed;
    }
    c.dataByName[name] = data;
    c.lastData = data;
    return data;
}

std::shared_ptr<const SkeletonAtlas> SkeletonFactory::LoadTextureAtlas(std::string_view path,
                                                                       float scale,
                                                                       std::string_view alias) {
    Cache& c = TheCache();
    if (!(scale > 0)) scale = 1;
    const std::string full = c.folder + std::string(path);
    std::string name(alias);
    if (name.empty()) {
        name = BaseName(path);
        // The length test keeps a file called just "_tex" from ending up with an empty name.
        if (name.size() > 4 && name.ends_with("_tex")) name.resize(name.size() - 4);
    }
    auto key = std::make_pair(full, scale);
    std::shared_ptr<const SkeletonAtlas> atlas;
    // The atlas carries its name, so that must match too. The same path under another alias is
    // loaded again and takes over the path entry, while the atlas filed under the earlier name can
    // still be found.
    if (auto it = c.atlasByPath.find(key); it != c.atlasByPath.end() && it->second->name == name) {
        atlas = it->second;
    } else {
        auto sprites = Resources::LoadAtlas(full);
        if (!sprites) return nullptr;
        atlas = std::make_shared<SkeletonAtlas>(SkeletonAtlas{name, scale, sprites});
        c.atlasByPath[key] = atlas;
    }
    c.atlasByName[name] = atlas;
    return atlas;
}

std::shared_ptr<const SkeletonData> SkeletonFactory::FindSkeletonData(std::string_view name) {
    Cache& c = TheCache();
    auto it = c.dataByName.find(name);
    return it == c.dataByName.end() ? nullptr : it->second;
}

std::shared_ptr<const SkeletonAtlas> SkeletonFactory::FindTextureAtlas(std::string_view name) {
    Cache& c = TheCache();
    auto it = c.atlasByName.find(name);
    return it == c.atlasByName.end() ? nullptr : it->second;
}

ArmatureDisplay* SkeletonFactory::BuildArmature(std::string_view armatureName,
                                                std::string_view dataName, Node* parent) {
    Cache& c = TheCache();
    auto data = dataName.empty() ? c.lastData : FindSkeletonData(dataName);
    if (!data) {
        Log::Warning("no skeleton data \"{}\" loaded", dataName);
        return nullptr;
    }
    int index = -1;
    // There is no break, so among armatures of the same name the last one wins.
    for (size_t i = 0; i < data->armatures.size(); ++i)
        if (data->armatures[i].name == armatureName) index = static_cast<int>(i);
    if (index < 0) {
        Log::Warning("skeleton data \"{}\" has no armature \"{}\"", data->name, armatureName);
        return nullptr;
    }
    // Uses the data's final name, so data loaded under an alias needs an atlas of that name.
    auto atlas = FindTextureAtlas(data->name);
    if (!atlas) Log::Warning("no texture atlas loaded for skeleton data \"{}\"", data->name);
    Node* node = Node::Create(armatureName, parent);
    auto* display = node->AddComponent<ArmatureDisplay>();
    display->Setup(std::move(data), index, std::move(atlas));
    return display;
}

void SkeletonFactory::SetFolder(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    TheCache().folder = std::move(folder);
}

const std::string& SkeletonFactory::Folder() { return TheCache().folder; }

void SkeletonFactory::ClearCache() {
    Cache& c = TheCache();
    // Assigning a fresh Cache puts the folder back to its default, hence the saved copy.
    std::string folder = c.folder;
    c = Cache{};
    c.folder = folder;
}

}  // namespace reef
