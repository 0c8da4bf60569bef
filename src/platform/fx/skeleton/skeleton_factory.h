// Loads skeletal figures by data name and builds armatures from them.
//
//   SkeletonFactory::LoadSkeletonData("Lv_2_ske", 0.01f);   // parsed once, cached
//   SkeletonFactory::LoadTextureAtlas("Lv_2_tex", 1);
//   ArmatureDisplay* fish = SkeletonFactory::BuildArmature("Armature", "Lv_2");
//   fish->Play("run");  fish->SetSortingOrder(1);
//   fish->GetNode()->SetParent(clone, false);
//
// Paths are resource paths under the factory's folder ("skeleton/" by default), without
// extension. Data is cached by path and scale, and named by its alias, else by its own
// "name". A texture atlas is named by its alias, else by its path with the "_tex" ending
// taken off, so "Lv_2_tex" serves the data "Lv_2". Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/fx/skeleton/skeleton_data.h"

namespace reef {

class ArmatureDisplay;
class Node;

class SkeletonFactory {
public:
    // The skeleton "<folder><path>.json" at `scale`; null (logged) when missing or unreadable.
    static std::shared_ptr<const SkeletonData> LoadSkeletonData(std::string_view path,
                                                                float scale = 1,
                                                                std::string_view alias = "");
    // The atlas "<folder><path>" (index .json + PNG) whose regions the figure draws.
    static std::shared_ptr<const SkeletonAtlas> LoadTextureAtlas(std::string_view path,
                                                                 float scale = 1,
                                                                 std::string_view alias = "");
    static std::shared_ptr<const SkeletonData> FindSkeletonData(std::string_view name);
    static std::shared_ptr<const SkeletonAtlas> FindTextureAtlas(std::string_view name);

    // A new node named after the armature, under `parent` (null: a root of the scene being
    // built or the active scene), carrying an ArmatureDisplay in its rest pose. The data is
    // looked up by `dataName` (empty: the data loaded last); its regions come from the atlas
    // of the same name. Null (logged) when the data or the armature is unknown.
    static ArmatureDisplay* BuildArmature(std::string_view armatureName,
                                          std::string_view dataName = "", Node* parent = nullptr);

    // Folder of skeletal content under the resources root, ending in "/" (or empty).
    static void SetFolder(std::string folder);
    static const std::string& Folder();
    // Forgets every loaded data set and atlas (armatures keep theirs).
    static void ClearCache();
};

}  // namespace reef
