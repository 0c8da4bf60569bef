// The behaviour tiles of the kit gallery move as their components promise.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "scenes/game_fixture.h"
#include "scenes/kit_gallery/kit_gallery.h"
#include "scenes/kit_gallery/kit_tiles.h"

namespace {

class BehaviourTilesTest : public GameFixture {
  protected:
    // The drawing area of the tile captioned `name`.
    reef::Node* Area(const char* name) {
        // A tile's node is numbered by its place in this list, so the name is first turned into an
        // index. The result is null if no tile has the name.
        const auto tiles = kit_gallery::AllTiles();
        for (size_t i = 0; i < tiles.size(); ++i)
            if (std::strcmp(tiles[i].name, name) == 0) return Find(fmt::format("//tile{}/area", i));
        return nullptr;
    }
    static int ActiveChildren(reef::Node* n) {
        int k = 0;
        // Adds 1 for each child that is switched on; hidden children stay in the tree and must not
        // count.
        for (const auto& c : n->Children()) k += c->ActiveSelf();
        return k;
    }
};

TEST_F(BehaviourTilesTest, LayoutsStateMachineAndQuadTreeAreAtWork) {
    ASSERT_TRUE(engine.LoadScene(kit_gallery::kSceneName));
    engine.RunFrames(2);
    reef::Node* row = Area("BhvLineLayout")->FindChild("row");
    reef::Node* board = Area("BhvHexLayout")->FindChild("board");
    auto* state = Area("BhvFSM")->Find("fsm/state")->GetComponent<reef::TextLabel>();
    reef::Node* quad = Area("QuadTree");
    ASSERT_TRUE(row && board && state && quad);
    // Sets keep each value seen once, however many frames it lasts. Comparing whole sets later
    // fails both on a missing value and on an unexpected one.
    std::set<int> counts, tiles;
    std::set<std::string> states;
    bool someLit = false, someDark = false;
    // Six seconds at 60 frames a second, in which each tile must show all its states.
    for (int frame = 0; frame < 360; ++frame) {
        engine.Step(1 / 60.0);
        counts.insert(ActiveChildren(row));
        tiles.insert(ActiveChildren(board));
        states.insert(state->Text());
        for (const auto& c : quad->Children()) {
            auto* img = c->GetComponent<reef::Image>();
            // The query's own node and children without an image are not candidates. The rest
            // count as lit above an alpha of 0.9 and as dark otherwise.
            if (!img || c->Name() == "query") continue;
            (img->GetColor().a > 0.9f ? someLit : someDark) = true;
        }
    }
    EXPECT_EQ(counts, (std::set<int>{0, 1, 2, 3, 4, 5}));
    // A centre tile, then rings of 6 and 12 around it: 1, 1 + 6 = 7, 7 + 12 = 19.
    EXPECT_EQ(tiles, (std::set<int>{1, 7, 19})) << "one, two and three rings";
    EXPECT_EQ(states.size(), 3u);
    EXPECT_TRUE(someLit) << "the query lights its candidates";
    EXPECT_TRUE(someDark);
}

}  // namespace
