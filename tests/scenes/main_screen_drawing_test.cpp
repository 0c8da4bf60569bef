// The main screen with fish swimming, drawn frame after frame by a context using every
// drawing shortcut (unchanged frames skipped, covered draws left out, pre-scaled software
// blits) and by one drawing everything the long way: the same pixels in every frame.
#include <SDL.h>

#include <memory>
#include <vector>

#include "game_fixture.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/font_finder.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/render/text_raster.h"
#include "platform/render/ttf_metrics.h"

using namespace reef;

namespace {

class MainScreenDrawingTest : public GameFixture {};

TEST_F(MainScreenDrawingTest, ShortcutsLeaveEveryFrameAsTheLongWayDrawsIt) {
    auto face = FindCjkFont();
    if (!face) GTEST_SKIP() << "no CJK font installed";
    FontSet fonts(*face, FindCjkFont(true));
    InstallTextMetrics(fonts);
    SaveData& d = GameSave::Data();
    d.fishInPoorList = {0, 4, 8, 12, 0, 0, 0, 0};
    d.cellNowNum = 4;
    StartGameWith({kCellInPool, kCellInPool, kCellInPool, kCellInPool, 2, 5}, 12, 5000);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        auto fastTarget = MakeOffscreenTarget(w, h), slowTarget = MakeOffscreenTarget(w, h);
        ASSERT_TRUE(fastTarget && slowTarget);
        RenderContext fast(fastTarget->Renderer(), &fonts);
        RenderContext slow(slowTarget->Renderer(), &fonts);
        slow.SetShortcuts(false);
        slow.SetSkipUnchanged(false);
        int covered = 0;
        for (int frame = 0; frame < 45; ++frame) {
            engine.Step(1 / 60.0);
            CanvasRenderer(fast).DrawFrame(engine);
            CanvasRenderer(slow).DrawFrame(engine);
            covered += fast.Stats().covered;
            ASSERT_TRUE(fastTarget->ReadPixels() == slowTarget->ReadPixels()) << w << "x" << h << ", frame " << frame;
        }
        EXPECT_EQ(covered, 45) << "the opaque back did not stand for the clear at " << w << "x" << h;
        if (w == 540) {
            EXPECT_GT(fast.ScaledCopyCount(), 0u) << "no pre-scaled copy at half size";
        }
    }
    ClearTextMetrics();
}

}  // namespace
