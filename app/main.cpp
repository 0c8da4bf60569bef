// Fish Merge: registers the game's scenes and hands over to the engine's application main.
#include "platform/app/app_main.h"

#ifdef FM_HAVE_GAME_SCENES
#include "game_state/content_check.h"
#include "game_state/game_text.h"
#include "scenes/game_options.h"
#include "scenes/game_scenes.h"
#endif

int main(int argc, char** argv) {
    reef::AppConfig config;
    config.name = "fishmerge";
    config.version = FM_VERSION;
    config.title = "欢乐合成鱼 Fish Merge";
#ifdef FM_HAVE_GAME_SCENES
    // The loading scene comes first; it loads "Game" in the background.
    RegisterGameScenes();
    config.startScene = "loading";
    config.loadingScene = "loading";
    config.options = GameOptions();
    config.onSeed = SeedGameRandom;
    config.onSettingsOpen = ApplyGameOptionsAtStart;
    config.onSceneLoaded = ApplyGameOptionsInScene;
    config.checkContent = CheckGameContent;
    config.fontFamilies = {GameLanguage::kLatinFont};
#endif
    return reef::AppMain(argc, argv, config);
}
