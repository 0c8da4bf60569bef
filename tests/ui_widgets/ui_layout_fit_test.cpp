// Layout and screen fitting: safe area, canvas fit, grid pattern, fill, display and drop
// lists, and the number spinner.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/app_services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "ui_widgets/ui_grid_pattern.h"
#include "ui_widgets/ui_input_counter.h"
#include "ui_widgets/ui_layout_widgets.h"
#include "ui_widgets/ui_screen_fit.h"

using namespace reef;

namespace {

// Collects the error lines logged during a test, so a test can check that one was reported or that
// none was. The members are new for each test, but the log and AppServices are reached through
// static calls, so TearDown has to put those back.
class LayoutFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sink = Log::AddSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    // Runs before the members are destroyed. The sink holds `this`, and `errors`, declared last,
    // dies before `engine`, so a message logged during engine shutdown would otherwise reach a
    // dead vector. Reset keeps a test's screen size and device model from leaking into the next.
    void TearDown() override {
        Log::RemoveSink(sink);
        AppServices::Reset();
    }
    Engine engine;
    LogSinkId sink = 0;
    std::vector<std::string> errors;
};

// Either condition is enough: a width / height of at most 0.5, or a listed device model.
TEST_F(LayoutFitTest, SafeAreaInsetsTallScreensAndListedModels) {
    struct Case {
        int w, h;
        const char* model;
        bool notched;
    } cases[] = {
        {1080, 2340, "Pixel 7", true},      // 0.46: taller than 1 : 2
        {1080, 2160, "Desktop", true},      // exactly 1 : 2
        {1080, 1920, "Desktop", false},     // 0.5625
        {1080, 1920, "iPhone11,2", true},   // a listed model
        {1536, 2048, "iPhone10,9", false},  // not listed
    };
    for (const Case& c : cases) {
        // Set before the panel is built, because the insets are applied while the component is
        // added; no engine step follows.
        AppServices::SetScreenSize(c.w, c.h);
        AppServices::SetDeviceModel(c.model);
        Node* parent = Node::Create("canvas");
        RectLayout::GetOrAdd(parent)->SetSize({1080, 1920});
        Node* panel = Node::Create("panel", parent);
        // Stretching starts both offsets at zero, so the values read below are the insets alone. Y
        // points up: +34 lifts the bottom edge and -52 lowers the top one.
        RectLayout::GetOrAdd(panel)->Stretch();
        auto* safe = panel->AddComponent<UISafeArea>();
        EXPECT_EQ(UISafeArea::IsIPhoneX(), c.notched) << c.w << "x" << c.h << " " << c.model;
        const RectLayout* r = RectLayout::Of(panel);
        EXPECT_EQ(r->OffsetMin(), c.notched ? Vec2(0, 34) : Vec2(0, 0)) << c.model;
        EXPECT_EQ(r->OffsetMax(), c.notched ? Vec2(0, -52) : Vec2(0, 0)) << c.model;
        EXPECT_EQ(safe->edgeRect.top, c.notched ? -52 : 0);
        Node::DestroyImmediate(parent);
    }
}

// The ratios are 0.75, 0.5625, 0.7 and 2, so the change to height matching lies above 0.5625 and
// no higher than 0.7.
TEST_F(LayoutFitTest, CanvasFitMatchesHeightOnWideScreensOnly) {
    struct Case {
        int w, h;
        bool matched;
    } cases[] = {{1536, 2048, true}, {1080, 1920, false}, {1400, 2000, true}, {2000, 1000, true}};
    for (const Case& c : cases) {
        AppServices::SetScreenSize(c.w, c.h);
        Node* n = Node::Create("canvas");
        auto* scaler = n->AddComponent<CanvasScaler>();
        // A marker value: finding 0.25 again on the narrow screen shows that only the mode was
        // changed there.
        scaler->matchWidthOrHeight = 0.25f;
        auto* fit = n->AddComponent<UICanvasFit>();
        EXPECT_EQ(UICanvasFit::Instance.Get(), fit);
        EXPECT_EQ(fit->isMatchedHeightFull, c.matched) << c.w << "x" << c.h;
        EXPECT_EQ(fit->canvasScaler.Get(), scaler);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.matched ? 1 : 0.25f);
        EXPECT_EQ(scaler->screenMatchMode,
                  c.matched ? ScreenMatchMode::MatchWidthOrHeight : ScreenMatchMode::Fit);
        Node::DestroyImmediate(n);
        EXPECT_EQ(UICanvasFit::Instance.Get(), nullptr);
    }
}

TEST_F(LayoutFitTest, CanvasScaleFollowsWidthHeightOrABlend) {
    // A 3 : 4 tablet: 1536 / 1080 across, 2048 / 1920 up.
    const float sx = 1536.0f / 1080, sy = 2048.0f / 1920;
    // sx is 1.4222 and sy 1.0667. Fit gives the smaller one and ignores the 0.7.
    EXPECT_FLOAT_EQ(CanvasScaler::Scale(ScreenMatchMode::Fit, 0.7f, 1536, 2048), sy);
    EXPECT_FLOAT_EQ(CanvasScaler::Scale(ScreenMatchMode::MatchWidthOrHeight, 0, 1536, 2048), sx);
    EXPECT_FLOAT_EQ(CanvasScaler::Scale(ScreenMatchMode::MatchWidthOrHeight, 1, 1536, 2048), sy);
    // The blend is geometric: sqrt(1.4222 * 1.0667) = 1.2317, where a plain average would give
    // 1.2444.
    EXPECT_NEAR(CanvasScaler::Scale(ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1536, 2048),
                std::sqrt(sx * sy), 1e-5);
    EXPECT_FLOAT_EQ(CanvasScaler::Scale(ScreenMatchMode::MatchWidthOrHeight, 7, 1536, 2048), sy)
        << "clamped";
    // A screen without size gives a scale of 0, so code that divides by the scale has to allow for
    // it.
    EXPECT_EQ(CanvasScaler::Scale(ScreenMatchMode::MatchWidthOrHeight, 1, 0, 0), 0);
}

// A node with `children` children, the first one with a marker child.
UIGridPattern* MakeGrid(int children) {
    Node* n = Node::Create("grid");
    for (int i = 0; i < children; ++i) Node::Create(fmt::format("c{}", i), n);
    auto* g = n->AddComponent<UIGridPattern>();
    return g;
}

TEST_F(LayoutFitTest, GridPatternPlacesChildrenOnTheFilledCells) {
    UIGridPattern* g = MakeGrid(7);
    g->GetNode()->SetEuler({0, 0, 30});
    // Cells are 70 apart and centred on the node: column c is at 70 * (c - 1) and row r at 70 * (1
    // - r), so rows run downward. Children take the filled cells row by row; the seventh finds
    // none left and is hidden.
    g->LoadFromData("111,000,111", 0);
    Node* n = g->GetNode();
    const Vec3 expect[6] = {{-70, 70, 0}, {0, 70, 0}, {70, 70, 0}, {-70, -70, 0}, {0, -70, 0}, {70, -70, 0}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(n->Child(k)->ActiveSelf());
        EXPECT_EQ(n->Child(k)->LocalPosition(), expect[k]) << k;
    }
    EXPECT_FALSE(n->Child(6)->ActiveSelf());
    EXPECT_NEAR(n->Euler().z, 0, 1e-4) << "the pattern is kept upright";

    // A letter takes up a cell but leaves it empty: it holds the middle column, so the ones stay
    // at -1 and 1. These positions are in cells, before the factor of 70.
    EXPECT_EQ(UIGridPattern::GetArrayPos("1a1", 0), (std::vector<Vec2>{{-1, 0}, {1, 0}}));
    EXPECT_EQ(UIGridPattern::ConvertToIntArray2D("12,3x"),
              (std::vector<std::vector<int>>{{1, 2}, {3, 0}}));
    EXPECT_EQ(UIGridPattern::ConvertToCharArray2D("ab,c"),
              (std::vector<std::vector<char>>{{'a', 'b'}, {'c'}}));
    // Turned a quarter: the top row "10" becomes the right column.
    EXPECT_EQ(UIGridPattern::GetArrayData("10,00", 90),
              (std::vector<std::vector<int>>{{0, 1}, {0, 0}}));
}

// The positions read straight from the text agree with the filled cells of the turned
// array (row by row, centred), for ragged, empty and odd patterns at every turn.
TEST_F(LayoutFitTest, GridPatternPositionsMatchTheTurnedArray) {
    // A second way to the same positions, through the integer array. The centre lies at half the
    // size minus a half: with 2 columns that is 0.5, so they land at -0.5 and 0.5. Y is negated
    // because rows count downward. The early return keeps rows[0] from being read when there are
    // no rows.
    auto fromArray = [](std::string_view pattern, int angle) {
        const auto rows = UIGridPattern::GetArrayData(pattern, angle);
        std::vector<Vec2> out;
        if (rows.empty()) return out;
        const float R = static_cast<float>(rows.size()), C = static_cast<float>(rows[0].size());
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c] > 0)
                    out.push_back({static_cast<float>(c) - (C * 0.5f - 0.5f),
                                   -static_cast<float>(r) + (R * 0.5f - 0.5f)});
        return out;
    };
    const char* patterns[] = {"111,000,111", "010,111,010", "1a1,111", "10,00", "1,", ",1",
                              "",            "1",           "12,3",    "100,1111,01", "0000",
                              "11,1,111",    ",,",          "9x0,,07"};
    std::vector<Vec2> out{{5, 5}};  // stale content is replaced
    // Angles wrap by full turns: -90 equals 270, 450 equals 90 and 720 equals 0. None of them may
    // log an error, as checked after the loops.
    for (const char* p : patterns)
        for (int angle : {0, 90, 180, 270, -90, 450, 720}) {
            SCOPED_TRACE(fmt::format("\"{}\" at {}", p, angle));
            UIGridPattern::GetArrayPos(p, angle, out);
            EXPECT_EQ(out, fromArray(p, angle));
            EXPECT_EQ(UIGridPattern::GetArrayPos(p, angle), out);
        }
    EXPECT_TRUE(errors.empty());
    UIGridPattern::GetArrayPos("10,01", 45, out);
    EXPECT_EQ(out, (std::vector<Vec2>{{-0.5f, 0.5f}, {0.5f, -0.5f}})) << "left as it is";
    ASSERT_EQ(errors.size(), 1u) << "and the bad angle reported";
}

TEST_F(LayoutFitTest, GridPatternCopiesTheFirstChildWhenShort) {
    UIGridPattern* g = MakeGrid(1);
    g->GetNode()->Child(0)->SetLocalScale({3, 3, 3});
    // Four filled cells and one child, so three copies are made. The template's scale of 3 is not
    // passed on; copies get 1. The last cell is at (0.5, -0.5) * 70 = (35, -35).
    g->LoadFromData("11,11", 0);
    Node* n = g->GetNode();
    ASSERT_EQ(n->ChildCount(), 4);
    EXPECT_EQ(n->Child(3)->LocalScale(), Vec3::One());
    EXPECT_EQ(n->Child(3)->LocalPosition(), Vec3(35, -35, 0));
    UIGridPattern* empty = MakeGrid(0);
    empty->LoadFromData("11", 0);  // nothing to copy
    EXPECT_EQ(empty->GetNode()->ChildCount(), 0);
}

TEST_F(LayoutFitTest, LayoutFillMakesCopiesNamedLikeTheTemplate) {
    Node* n = Node::Create("row");
    // The copies are made at creation, so the template and maxCount have to be in place before
    // activation.
    n->SetActive(false);
    Node::Create("cell", n)->SetLocalPosition({5, 6, 0});
    n->AddComponent<UILayoutFill>()->maxCount = 4;
    n->SetActive(true);
    ASSERT_EQ(n->ChildCount(), 4) << "the template counts as the first";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(n->Child(i)->Name(), "cell");
        EXPECT_EQ(n->Child(i)->LocalPosition(), Vec3(5, 6, 0));
    }

    Node* tmpl = Node::Create("gem");
    Node* m = Node::Create("given");
    m->SetActive(false);
    auto* fill = m->AddComponent<UILayoutFill>();
    fill->templateNode = tmpl;
    fill->maxCount = 2;
    m->SetActive(true);
    EXPECT_EQ(m->ChildCount(), 2);

    Node* bare = Node::Create("bare");
    // Added to an active node, so it runs at once, with neither a template nor a first child to
    // copy. It makes nothing and logs one error that names the node.
    bare->AddComponent<UILayoutFill>();
    EXPECT_EQ(bare->ChildCount(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bare"), std::string::npos);
}

TEST_F(LayoutFitTest, DisplayListShowsChildrenByNameOrIndex) {
    Node* n = Node::Create("list");
    for (const char* name : {"coin", "cash", "gem"}) Node::Create(name, n);
    auto* list = n->AddComponent<UIDisplayList>();
    const std::string names[] = {"gem", "coin", "nothing"};
    list->SetDisplay(names);
    EXPECT_TRUE(n->Child(0)->ActiveSelf());
    EXPECT_FALSE(n->Child(1)->ActiveSelf());
    EXPECT_TRUE(n->Child(2)->ActiveSelf());
    // A new call replaces the earlier choice: coin and gem drop out and only index 1, cash, is
    // left. Index 7 is past the three children and is ignored.
    const int indices[] = {1, 7};
    list->SetDisplay(indices);
    std::vector<std::string> visited;
    list->UpdateDisplayChild([&](Node& c) { visited.push_back(c.Name()); });
    EXPECT_EQ(visited, (std::vector<std::string>{"cash"}));
}

TEST_F(LayoutFitTest, DropListFoldsOnceForTwoQuickClicks) {
    Node* root = Node::Create("drop");
    root->SetActive(false);
    Node* area = Node::Create("area", root);
    RectLayout::GetOrAdd(area)->SetSize({300, 500});
    Node* button = Node::Create("toggle", root);
    auto* b = button->AddComponent<Button>();
    auto* drop = root->AddComponent<UIDropList>();
    drop->contentArea = RectLayout::Of(area);
    drop->m_Button = b;
    std::vector<bool> states;
    drop->onChangeDisplay.AddListener([&](bool shown) { states.push_back(shown); });
    // Creation already folds the area to 128 and keeps its open size, 300 x 500, in _dropListSize
    // for unfolding, so the area must have its full size by now.
    root->SetActive(true);
    EXPECT_EQ(RectLayout::Of(area)->Height(), 128) << "folded at creation";
    EXPECT_EQ(drop->_dropListSize, Vec2(300, 500));

    b->Click();
    // The move lasts longer than 0.2 s and is over by 0.5 s. A click in between neither reverses
    // it nor is queued: the list ends up open and at rest.
    engine.RunSeconds(0.2);
    b->Click();  // still moving: ignored
    EXPECT_TRUE(drop->isMoving);
    engine.RunSeconds(0.3);
    EXPECT_TRUE(drop->isShow());
    EXPECT_FALSE(drop->isMoving);
    EXPECT_NEAR(RectLayout::Of(area)->Height(), 500, 1e-3);
    EXPECT_EQ(RectLayout::Of(area)->Width(), 300);
    b->Click();
    engine.RunSeconds(0.5);
    EXPECT_FALSE(drop->isShow());
    EXPECT_NEAR(RectLayout::Of(area)->Height(), 128, 1e-3);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));

    // Destroys the list 0.1 s into a move and then runs past the time it would have ended, when an
    // animation still alive would write to a destroyed node.
    b->Click();
    engine.RunSeconds(0.1);
    Node::Destroy(root);  // the fold dies with it
    engine.RunSeconds(0.5);
}

// A spinner with its field, label and two buttons, counting from `start`.
struct Spinner {
    UIInputCounter* counter;
    InputField* field;
    Button* minus;
    Button* plus;
};
// Wires everything while the root is inactive and stores the start value straight in _counter,
// past the setter. Activation then writes that number into the field.
Spinner MakeSpinner(int start, int max) {
    Node* root = Node::Create("spinner");
    root->SetActive(false);
    Node* text = Node::Create("text", root);
    auto* label = text->AddComponent<TextLabel>();
    auto* field = Node::Create("field", root)->AddComponent<InputField>();
    field->textComponent = label;
    auto* minus = Node::Create("minus", root)->AddComponent<Button>();
    auto* plus = Node::Create("plus", root)->AddComponent<Button>();
    auto* c = root->AddComponent<UIInputCounter>();
    c->_counter = start;
    c->max = max;
    c->numberField = field;
    c->buttonLeft = minus;
    c->buttonRight = plus;
    root->SetActive(true);
    return {c, field, minus, plus};
}

TEST_F(LayoutFitTest, InputCounterClampsEditsAndRewritesOnlyOnChange) {
    Spinner s = MakeSpinner(9999, 9999);
    std::vector<int> changes;
    s.counter->onCounterChange.AddListener([&](int v) { changes.push_back(v); });
    EXPECT_EQ(s.field->Text(), "9999");
    s.field->ActivateInputField();
    s.field->SetText("12345");
    // Submit is static and ends the edit of the focused field, so each edit here begins by
    // activating the field.
    InputField::Submit();
    EXPECT_EQ(s.counter->counter(), 9999);
    EXPECT_EQ(s.field->Text(), "12345") << "the clamped value is the counter: nothing rewritten";
    EXPECT_TRUE(changes.empty());

    s.field->ActivateInputField();
    s.field->SetText("500");
    InputField::Submit();
    EXPECT_EQ(s.counter->counter(), 500);
    EXPECT_EQ(changes, (std::vector<int>{500}));

    // Text that is not a number counts as 0. The minus click then stays at 0 and fires nothing,
    // which leaves 500, 0, 1, 2 as the full list of changes.
    s.counter->OnEditCounter("abc");
    EXPECT_EQ(s.counter->counter(), 0);
    s.minus->Click();
    EXPECT_EQ(s.counter->counter(), 0) << "min 0";
    s.plus->Click();
    s.plus->Click();
    EXPECT_EQ(s.counter->counter(), 2);
    EXPECT_EQ(s.field->Text(), "2");
    EXPECT_EQ(changes, (std::vector<int>{500, 0, 1, 2}));

    Spinner top = MakeSpinner(3, 3);
    top.plus->Click();
    EXPECT_EQ(top.counter->counter(), 3);
}

TEST_F(LayoutFitTest, InputFieldTakesTypingWhileFocused) {
    Node* a = Node::Create("a");
    auto* label = a->AddComponent<TextLabel>();
    auto* field = a->AddComponent<InputField>();
    field->textComponent = label;
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });
    InputField::TypeText("ignored");  // nothing focused
    EXPECT_EQ(field->Text(), "");
    field->OnPointerClick(PointerEvent{});
    EXPECT_TRUE(field->IsFocused());
    InputField::TypeText("鱼fish");
    // 鱼 takes three bytes in UTF-8, and Backspace removes characters, not bytes. This one takes h,
    // the loop takes s, i and f, and the last has to take all three bytes together.
    InputField::Backspace();
    EXPECT_EQ(field->Text(), "鱼fis");
    EXPECT_EQ(label->Text(), "鱼fis");
    for (int i = 0; i < 3; ++i) InputField::Backspace();
    InputField::Backspace();
    EXPECT_EQ(field->Text(), "") << "a whole character goes";
    InputField::TypeText("x");

    auto* number = Node::Create("b")->AddComponent<InputField>();
    number->contentType = InputField::ContentType::IntegerNumber;
    number->characterLimit = 4;
    number->ActivateInputField();
    EXPECT_EQ(ends, (std::vector<std::string>{"x"})) << "focusing another ends the first edit";
    // Characters are filtered one by one: a minus passes only at the front, the a is dropped, and
    // -123 reaches the limit of 4, so the 4 and 5 are lost.
    InputField::TypeText("-1a2-345");
    EXPECT_EQ(number->Text(), "-123");
    // Typing goes to the focused field through static calls, so a deactivated field has to give up
    // the focus.
    number->GetNode()->SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
}

}  // namespace
