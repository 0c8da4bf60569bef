// fm_artgen: draws the game's art with Cairo into the content folder.
//   fm_artgen fish  OUT   atlases atlas/fish_icons, atlas/fish_jump, atlas/fish_big
//   fm_artgen rigs  OUT   skeleton/Lv_1 … Lv_34 (_ske.json, _tex.json, _tex.png)
//   fm_artgen ui    OUT   atlas/ui and the backgrounds ui/bg_main.png, ui/bg_loading.png
//   fm_artgen sheet FILE.png FISH.csv   contact sheet of every fish and dragon
//   fm_artgen icons OUT   the application icon, OUT/hicolor/NxN/apps/fishmerge.png
// Everything is deterministic: the same program always draws the same pixels.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app_icon.h"
#include "atlas.h"
#include "fish_atlases.h"
#include "fish_style.h"
#include "rigs.h"
#include "ui_sprites.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: fm_artgen fish|rigs|ui|icons OUT_DIR  |  fm_artgen sheet FILE.png FISH.csv\n");
    return 2;
}

fs::path MakeDir(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    bool ok = false;
    if (mode == "sheet") {
        if (argc != 4) return Usage();
        ok = artgen::WriteContactSheet(argv[2], argv[3]);
    } else if (mode == "icons") {
        ok = artgen::WriteAppIcons(argv[2], "fishmerge");
    } else if (mode == "fish") {
        ok = artgen::WriteFishAtlases(MakeDir(fs::path(argv[2]) / "atlas").string());
    } else if (mode == "rigs") {
        const std::string dir = MakeDir(fs::path(argv[2]) / "skeleton").string();
        ok = true;
        for (int level = 0; level < artgen::kFishLevels; ++level)
            ok = artgen::WriteRig(dir, level) && ok;
    } else if (mode == "ui") {
        artgen::Atlas ui;
        artgen::AddUiSprites(ui);
        ok = ui.Write(MakeDir(fs::path(argv[2]) / "atlas").string(), "ui") &&
             artgen::WriteBackgrounds(MakeDir(fs::path(argv[2]) / "ui").string());
    } else {
        return Usage();
    }
    // Release the font caches so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    if (!ok) {
        std::fprintf(stderr, "fm_artgen %s: writing failed\n", mode.c_str());
        return 1;
    }
    return 0;
}
