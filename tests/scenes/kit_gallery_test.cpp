// The kit gallery: every tile is captioned with its component and shows it at work.
#include "scenes/kit_gallery/kit_gallery.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/app/app_main.h"
#include "platform/core/log.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/fx/renderers/world_renderers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "scenes/game_fixture.h"
#include "scenes/kit_gallery/kit_tiles.h"

namespace {

// Adds a log sink to the game fixture, so a test can fail on what the components report as well as
// on what they draw.
class KitGalleryTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        sink = reef::Log::AddSink([this](reef::LogLevel level, std::string_view m) {
            // Everything but Info counts as a problem. The text is copied because the view need
            // not outlive the call.
            if (level != reef::LogLevel::Info) problems.emplace_back(m);
        });
    }
    void TearDown() override {
        // The sink holds this fixture's pointer, so it must go before the fixture does. TearDown
        // also runs after a skipped SetUp, and sink is then still 0.
        reef::Log::RemoveSink(sink);
        GameFixture::TearDown();
    }
    // Whether something under `area` is drawn: a visible graphic, a sprite or quad
    // renderer with something to show, or a live particle.
    static bool ShowsSomething(const reef::Node& area) {
        // The four kinds are tried in turn and the first hit answers. An alpha of 0.05 or less
        // counts as not drawn, so a faded-out graphic does not pass for a working tile.
        std::vector<reef::Graphic*> graphics;
        area.GetComponentsInChildren<reef::Graphic>(graphics);
        for (reef::Graphic* g : graphics)
            if (g->GetColor().a > 0.05f) return true;
        std::vector<reef::SpriteRenderer*> sprites;
        area.GetComponentsInChildren<reef::SpriteRenderer>(sprites);
        for (reef::SpriteRenderer* r : sprites)
            if (r->sprite && r->color.a > 0.05f) return true;
        std::vector<reef::QuadRenderer*> quads;
        area.GetComponentsInChildren<reef::QuadRenderer>(quads);
        for (reef::QuadRenderer* q : quads)
            if (q->DrawnMaterial() && q->DrawnMaterial()->mainTexture) return true;
        std::vector<reef::ParticleSystem*> systems;
        area.GetComponentsInChildren<reef::ParticleSystem>(systems);
        for (reef::ParticleSystem* ps : systems)
            if (ps->ParticleCount() > 0) return true;
        return false;
    }
    reef::LogSinkId sink = 0;
    std::vector<std::string> problems;
};

// Tile i in the list is the node "//tile" plus i, so the list order and the order in the scene
// must agree.
TEST_F(KitGalleryTest, EveryTileIsCaptionedAndShowsItsComponentAtTheScreenshot) {
    ASSERT_TRUE(engine.LoadScene(kit_gallery::kSceneName));
    const auto tiles = kit_gallery::AllTiles();
    ASSERT_FALSE(tiles.empty());
    engine.RunFrames(reef::kScreenshotFrames);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const std::string path = fmt::format("//tile{}", i);
        reef::Node* tile = Find(path);
        ASSERT_NE(tile, nullptr) << path;
        auto* caption = tile->Find("caption")->GetComponent<reef::TextLabel>();
        EXPECT_EQ(caption->Text(), tiles[i].name);
        EXPECT_TRUE(ShowsSomething(*tile->Find("area"))) << tiles[i].name << " shows nothing";
    }
    // A minute on, every demonstration has looped many times without a complaint.
    engine.RunSeconds(60);
    // Caption and area are among the three children. A demonstration that kept adding nodes
    // directly to its tile would have raised the count by now.
    EXPECT_EQ(Find(fmt::format("//tile{}", tiles.size() - 1))->ChildCount(), 3);
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(KitGalleryTest, TheSineColourTilePulses) {
    ASSERT_TRUE(engine.LoadScene(kit_gallery::kSceneName));
    const auto tiles = kit_gallery::AllTiles();
    // The list size stands for "not found", which the assertion after the loop rejects.
    size_t at = tiles.size();
    for (size_t i = 0; i < tiles.size(); ++i)
        if (std::string_view(tiles[i].name) == "UISineColor") at = i;
    ASSERT_LT(at, tiles.size()) << "no UISineColor tile";
    engine.RunFrames(2);
    auto* image = Find(fmt::format("//tile{}", at))->Find("area")->GetComponentInChildren<reef::Image>();
    ASSERT_NE(image, nullptr);
    std::vector<float> greens;
    // Six samples a quarter second apart span 1.25 s. The test wants the extremes of the pulse
    // rather than a value at a set moment, so it does not depend on the phase it starts in.
    for (int k = 0; k < 6; ++k) {
        greens.push_back(image->GetColor().g);
        engine.RunSeconds(0.25);
    }
    EXPECT_LT(*std::min_element(greens.begin(), greens.end()), 0.6f) << "it reaches towards the target colour";
    EXPECT_GT(*std::max_element(greens.begin(), greens.end()), 0.9f) << "and back to white";
}

// Starting j at i + 1 compares each pair once and no name with itself. The names are C strings, so
// the check compares their text and not their pointers.
TEST_F(KitGalleryTest, CaptionsNameDistinctComponents) {
    const auto tiles = kit_gallery::AllTiles();
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j)
            EXPECT_STRNE(tiles[i].name, tiles[j].name);
}

}  // namespace
