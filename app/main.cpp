// Fish Merge: registers the game's scenes and hands over to the engine's application main.
#include "platform/app/app_main.h"

#ifdef FM_HAVE_GAME_SCENES
#include "game_state/content_check.h"
#include "game_state/game_text.h"
#include "scenes/game_scenes.h"
#endif

int main(int argc, char** argv) {
    reef::AppConfig config;
#ifdef FM_HAVE_GAME_SCENES
    // The loading scene comes first; it loads "Game" in the background.
    RegisterGameScenes();
    config.startScene = "loading";
    config.onSeed = SeedGameRandom;
    config.onLanguage = ChooseGameLanguage;
    config.showFps = ShowFpsOverlay;
    config.checkContent = CheckGameContent;
    config.fontFamilies = {GameLanguage::kLatinFont};
#endif
    return reef::AppMain(argc, argv, config);
}
