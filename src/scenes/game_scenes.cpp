/*
 * Links scene names to the functions that build them, and passes two start-up options on to the
 * game: the language of its texts and its random seed.
 */
#include "scenes/game_scenes.h"

#include "game_state/game_text.h"

#include "core_utils/my_random.h"
#include "game_windows/ui_loading.h"
#include "platform/core/scene.h"
#include "scenes/board/board_scene.h"
#include "scenes/game/game_scene.h"
#include "scenes/kit_gallery/kit_gallery.h"

void RegisterGameScenes() {
    reef::SceneRegistry::Register("loading", BuildLoadingScene);
    reef::SceneRegistry::Register(UILoading::kGameScene, BuildGameScene);
    reef::SceneRegistry::Register(kit_gallery::kSceneName, BuildKitGallery);
    reef::SceneRegistry::Register(board_scene::kSceneName, BuildBoardScene);
}

void ChooseGameLanguage(const std::string& lang) {
    GameLanguage::Prepare();
    if (!lang.empty()) GameLanguage::ApplyOption(lang);
}

// The cast keeps the low 32 bits, so seeds 1 and 4294967297 give the same sequence.
void SeedGameRandom(uint64_t seed) { BrinUtils::MyRandom::SetSeed(static_cast<int32_t>(seed)); }
