// What must stay clear of what on screen: a caption of its icon, the first session's hand of
// the document links and of dimming windows, a note of the grid behind it, the loading
// notice of the seabed's stones. Rectangles are compared in canvas units, texts by the
// lines they lay out, so a longer translation is caught too.
#include "main_screen_fixture.h"

#include <memory>

#include "game_windows/ui_get_rp.h"
#include "game_windows/ui_unlock.h"
#include "localization/i18n.h"
#include "game_state/game_text.h"
#include "platform/render/font_finder.h"
#include "platform/render/text_raster.h"
#include "platform/render/ttf_metrics.h"
#include "platform/services/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_manager.h"

namespace {

using BrinUtils::I18n::I18N;
using BrinUtils::I18n::LanguageCode;

// Measures where texts, icons and windows really end up on the canvas and checks which of them
// overlap, enclose or stay beside one another. Labels are measured by their laid-out lines and
// other nodes by their layout rectangles, both in canvas units, so the two can be compared
// directly. The fixture installs real font metrics first, since line widths depend on them.
// Layouts with translated text are checked in Chinese and English, and the last test goes down to
// the pixels of the background picture.
bool Meet(const reef::Rect& a, const reef::Rect& b) {
    const reef::Rect o = reef::Rect::Intersect(a, b);
    // Both sides must be above zero, so rectangles that merely share an edge do not meet.
    return o.width > 0 && o.height > 0;
}

// Allows half a unit of overhang on each side, so rounding in the layout does not count as
// sticking out.
bool Holds(const reef::Rect& outer, const reef::Rect& inner) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

std::string Show(const reef::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// The canvas rectangle the label's laid-out lines cover (each line its font size tall).
reef::Rect InkOf(const reef::TextLabel* label) {
    const reef::TextLayout& t = label->Typeset();
    std::vector<reef::Vec2> corners;
    // Line positions are local to the label with y pointing up, so a line's bottom is its top
    // minus the font size. Corners go through the node's transform, which brings in its scale and
    // position.
    for (const reef::TextLine& line : t.lines) {
        for (float x : {line.x, line.x + line.width})
            for (float y : {line.top, line.top - static_cast<float>(t.fontSize)})
                corners.push_back(label->GetNode()->TransformPoint({x, y, 0}).xy());
    }
    return reef::Rect::Bounding(corners.data(), static_cast<int>(corners.size()));
}

reef::Rect RectOf(reef::Node* n) { return reef::RectLayout::Of(n)->WorldRect(); }

class ClearLayoutTest : public MainScreenTest {
protected:
    // Laid out with the fonts the game draws in: the estimate is no measure of an overlap.
    void SetUp() override {
        MainScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto face = reef::FindCjkFont();
        auto latin = reef::FindFontFamily(GameLanguage::kLatinFont);
        // Skipping here keeps the test body from running with estimated widths. fonts_ is still
        // null at this point, which tells TearDown that no metrics were installed.
        if (!face || !latin) GTEST_SKIP() << "the game's fonts are not installed";
        fonts_ = std::make_unique<reef::FontSet>(*face, reef::FindCjkFont(true));
        fonts_->Add(GameLanguage::kLatinFont, *latin, reef::FindFontFamily(GameLanguage::kLatinFont, true));
        reef::InstallTextMetrics(*fonts_);
    }
    void TearDown() override {
        if (fonts_) reef::ClearTextMetrics();
        MainScreenTest::TearDown();
    }
    reef::TextLabel* Label(std::string_view path) {
        reef::Node* n = Find(path);
        return n ? n->GetComponent<reef::TextLabel>() : nullptr;
    }
    // The node must exist, be active along with its parents, and have its image enabled. Any one
    // of these failing counts as hidden.
    bool HandShown() {
        reef::Node* n = Find("UIGameMain(Clone)/guideHand");
        return n && n->ActiveInHierarchy() && n->FindChild("hand")->GetComponent<reef::Image>()->Enabled();
    }
    std::unique_ptr<reef::FontSet> fonts_;
};

struct LanguageCase {
    const char* name;
    LanguageCode language;
};
const LanguageCase kLanguages[] = {{"Chinese", LanguageCode::ZH}, {"English", LanguageCode::EN}};

TEST_F(ClearLayoutTest, UnlockCaptionSitsBesideItsCoinInsideTheButton) {
    StartWith({-1, -1, -1, -1, -1, -1, -1, -1});
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.name);
        // Set before the window opens, so its texts and layout are made in this language.
        I18N::Instance()->setLanguage(c.language);
        UIManager::Instance()->OpenWindow<UIUnlock>()->Init(1);
        engine.RunFrames(60);  // the window has popped in at full scale
        reef::TextLabel* caption = Label("//UIUnlock(Clone)//getBtn//text");
        reef::Node* coin = Find("//UIUnlock(Clone)//getBtn//coin");
        ASSERT_TRUE(caption && coin);
        const reef::Rect ink = InkOf(caption), icon = RectOf(coin), button = RectOf(Find("//UIUnlock(Clone)//getBtn"));
        EXPECT_FALSE(Meet(ink, icon)) << caption->PlainText() << ": text " << Show(ink) << ", coin " << Show(icon);
        // Measured from the coin's right edge to the start of the text, which also fixes the
        // order. With that edge at 100, the text has to begin between 104 and 140.
        EXPECT_GT(ink.x - (icon.x + icon.width), 4) << "a small gap between the coin and the caption";
        EXPECT_LT(ink.x - (icon.x + icon.width), 40) << "the coin stays beside the caption";
        EXPECT_TRUE(Holds(button, ink)) << "text " << Show(ink) << ", button " << Show(button);
        EXPECT_TRUE(Holds(button, icon));
        // The row is centred: the margins left and right of coin-and-caption differ little.
        const float left = icon.x - button.x, right = button.x + button.width - (ink.x + ink.width);
        // The left margin belongs to the coin and the right one to the text, so a caption that
        // grows to one side only is caught here.
        EXPECT_NEAR(left, right, 24) << "left " << left << ", right " << right;
        Find("//UIUnlock(Clone)")->SetActive(false);
    }
}

TEST_F(ClearLayoutTest, RedPacketNoteLiesOnItsPlate) {
    StartWith({-1, -1, -1, -1, -1, -1, -1, -1});
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.name);
        I18N::Instance()->setLanguage(c.language);
        UIManager::Instance()->OpenWindow<UIGetRp>()->Init(false);
        engine.RunFrames(60);
        reef::Node* plate = Find("//UIGetRp(Clone)//notePlate");
        reef::TextLabel* note = Label("//UIGetRp(Clone)//note");
        ASSERT_TRUE(plate && note);
        // Among siblings the later one is drawn on top, so the plate needs the lower index.
        EXPECT_LT(plate->SiblingIndex(), note->GetNode()->SiblingIndex()) << "the plate is drawn under the note";
        EXPECT_GT(plate->GetComponent<reef::Image>()->GetColor().a, 0.5f) << "the plate hides the grid";
        const reef::Rect ink = InkOf(note), back = RectOf(plate);
        EXPECT_TRUE(Holds(back, ink)) << note->PlainText() << ": text " << Show(ink) << ", plate " << Show(back);
        // The whole plate is tested, not only the text on it, since a plate enlarged for a longer
        // note could reach the button.
        EXPECT_FALSE(Meet(back, RectOf(Find("//UIGetRp(Clone)//getBtn")))) << "the plate keeps off the button";
        Find("//UIGetRp(Clone)")->SetActive(false);
    }
}

TEST_F(ClearLayoutTest, HandKeepsOffTheDocumentLinksThroughAWholeTap) {
    StartWith({-1, -1, -1, -1, -1, -1, -1, -1});
    engine.RunFrames(2);
    // Without this, a hidden hand could pass the overlap checks below without being on screen.
    ASSERT_TRUE(HandShown());
    reef::Node* hand = Find("UIGameMain(Clone)/guideHand/hand");
    // 90 steps are one and a half seconds. The hand moves as it taps, so its rectangle is read
    // again after each step.
    for (int frame = 0; frame < 90; ++frame) {  // longer than one tap
        engine.Step(1 / 60.0);
        for (const char* link : {"//yonghu", "//yisi"}) {
            EXPECT_FALSE(Meet(RectOf(hand), RectOf(Find(link))))
                << link << " at frame " << frame << ": hand " << Show(RectOf(hand)) << ", link " << Show(RectOf(Find(link)));
        }
        // One bad frame is enough; the rest would repeat the same message.
        if (HasFailure()) break;
    }
    // Keeping off the links is not enough, as a hand moved far away would manage that too.
    EXPECT_TRUE(Meet(RectOf(hand), RectOf(Find("//buy")))) << "the hand still points at the buy button";
}

// Follows the hand through a window that dims the screen and a tip that does not, checking the
// manager's dimming state next to it for the window.
TEST_F(ClearLayoutTest, HandHidesWhileAWindowDimsTheScreen) {
    StartWith({-1, -1, -1, -1, -1, -1, -1, -1});
    engine.RunFrames(2);
    ASSERT_TRUE(HandShown());
    Click("//set");
    engine.RunFrames(2);
    EXPECT_TRUE(UIManager::Instance()->IsDimmingWindowOpen());
    EXPECT_FALSE(HandShown()) << "the settings window dims the screen";
    Click("//UISetting(Clone)//close");
    engine.RunFrames(60);
    EXPECT_FALSE(UIManager::Instance()->IsDimmingWindowOpen());
    EXPECT_TRUE(HandShown()) << "back once the window is gone";
    // A tip dims nothing: the hand stays.
    BrinEvents::GlobalEvent::Dispatcher("NoticeTip", std::string("金币不足！"));
    engine.RunFrames(10);
    EXPECT_TRUE(HandShown());
}

// The loading scene's notice is written on plain sand: no stone, starfish or outline under
// any of its lines (sand is light and warm; stones are grey, the starfish red).
TEST_F(ClearLayoutTest, LoadingNoticeIsWrittenOnPlainSand) {
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.name);
        // Stored before the scene loads, because the loading scene picks its language from the
        // settings rather than from a call to setLanguage.
        reef::Settings::SetString(I18N::GAME_LANG, c.language == LanguageCode::EN ? "EN" : "ZH");
        engine.LoadScene("loading");
        engine.RunFrames(3);
        reef::TextLabel* notice = Label("Canvas/notice");
        reef::Image* bg = Find("Canvas/bg")->GetComponent<reef::Image>();
        ASSERT_TRUE(notice && bg && bg->GetSprite() && bg->GetSprite()->texture);
        const reef::Texture& art = *bg->GetSprite()->texture;
        // The background's rectangle stands for the whole picture, so a point's share of its width
        // and height gives the pixel below it.
        const reef::Rect canvas = RectOf(Find("Canvas/bg"));
        ASSERT_GT(art.width, 0);
        const reef::Rect ink = InkOf(notice);
        int foreign = 0, seen = 0;
        for (float y = ink.y; y < ink.y + ink.height; y += 2) {
            for (float x = ink.x; x < ink.x + ink.width; x += 2) {
                const int px = static_cast<int>((x - canvas.x) / canvas.width * art.width);
                // Canvas y grows upwards but picture rows count from the top, hence the flip. A
                // point a quarter of the way up a picture 2000 rows high falls on row 1500.
                const int py = static_cast<int>((1 - (y - canvas.y) / canvas.height) * art.height);
                if (px < 0 || py < 0 || px >= art.width || py >= art.height) continue;
                const uint8_t* p = art.Pixel(px, py);
                ++seen;
                // Light and clearly warmer than blue. A grey of 210, 210, 210 fails because red
                // does not exceed blue by 40, and a red of 220, 80, 60 fails on green.
                const bool sand = p[0] > 200 && p[1] > 160 && p[0] > p[2] + 40;
                if (!sand) ++foreign;
            }
        }
        // Points outside the picture are skipped, so without this a notice with no lines, or one
        // lying off the picture, would pass with no foreign pixels.
        EXPECT_GT(seen, 100);
        EXPECT_EQ(foreign, 0) << notice->PlainText() << " over " << Show(ink);
    }
}

}  // namespace
