/*
 * Checks a switch that turns the children of a row on or off from a single index. Writing the
 * index clamps it to the range of the mode, then works out the state of each child and applies it
 * through the chosen action: active flag, scale, frame or colour. Nothing is applied before the
 * first write, so tests set mode, action and direction first. The last test derives from the base
 * class to record the calls it makes for the children.
 */
#include "ui_widgets/ui_switch_child.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/sprite.h"
#include "platform/ui/image.h"
#include "ui_widgets/ui_color_index.h"
#include "ui_widgets/ui_frame_index.h"
#include "ui_widgets/ui_switch_base.h"

using namespace reef;

namespace {

using M = UISwitchChild::MODE;
using A = UISwitchChild::ACTION;

// Row and switch point to the latest MakeRow result. Tests that loop destroy the row themselves
// before making the next.
class UISwitchChildTest : public ::testing::Test {
  protected:
    // A row node with `n` children "c0"… and a switch on the row.
    UISwitchChild* MakeRow(int n, M mode, A action = A::OBJECT_ACTIVE, bool reverse = false) {
        row = Node::Create("row");
        for (int i = 0; i < n; ++i) {
            Node* c = Node::Create("c" + std::to_string(i), row);
            // Children stand 100 apart, so a position tells which child it came from.
            c->SetLocalPosition({100.0f * i, 0, 0});
        }
        sw = row->AddComponent<UISwitchChild>();
        sw->mode = mode;
        sw->action = action;
        sw->isReverse = reverse;
        return sw;
    }
    // "1" for each child that is on (active, or scale 1), "0" otherwise.
    std::string States() const {
        std::string s;
        for (int i = 0; i < row->ChildCount(); ++i) {
            Node* c = row->Child(i);
            // A child scaled to zero stays active, so its active flag would wrongly read as on.
            bool on =
                sw->action == A::SCALE_ZERO ? c->LocalScale() == Vec3::One() : c->ActiveSelf();
            s += on ? '1' : '0';
        }
        return s;
    }

    Engine engine;
    Node* row = nullptr;
    UISwitchChild* sw = nullptr;
};

TEST_F(UISwitchChildTest, IndexClampsToTheModeAndSwitchesChildren) {
    // For three children SELECT_ONE allows 0 to 2, while the two counting modes allow 0 to 3, as
    // none and all are both valid. Reverse counts from the last child, so DISPLAY_COUNT 2 gives
    // 011 instead of 110; the stored index stays the same.
    struct Case {
        M mode;
        bool reverse;
        int write;
        int stored;
        const char* states;
    };
    const Case cases[] = {
        {M::SELECT_ONE, false, 1, 1, "010"},    {M::SELECT_ONE, false, 5, 2, "001"},
        {M::SELECT_ONE, false, -1, 0, "100"},   {M::DISPLAY_COUNT, false, 3, 3, "111"},
        {M::DISPLAY_COUNT, false, 0, 0, "000"}, {M::DISPLAY_COUNT, false, 2, 2, "110"},
        {M::DISPLAY_COUNT, false, 9, 3, "111"}, {M::HIDE_COUNT, false, 3, 3, "000"},
        {M::HIDE_COUNT, false, 0, 0, "111"},    {M::HIDE_COUNT, false, 1, 1, "011"},
        {M::SELECT_ONE, true, 0, 0, "001"},     {M::DISPLAY_COUNT, true, 2, 2, "011"},
        {M::HIDE_COUNT, true, 1, 1, "110"},
    };
    for (const Case& c : cases) {
        MakeRow(3, c.mode, A::OBJECT_ACTIVE, c.reverse);
        sw->index(c.write);
        EXPECT_EQ(sw->index(), c.stored) << c.mode << " write " << c.write;
        EXPECT_EQ(States(), c.states) << c.mode << " write " << c.write << " reverse " << c.reverse;
        Node::DestroyImmediate(row);
    }
}

TEST_F(UISwitchChildTest, ScaleZeroShrinksTheOffChildren) {
    MakeRow(3, M::DISPLAY_COUNT, A::SCALE_ZERO);
    sw->index(1);
    EXPECT_EQ(States(), "100");
    EXPECT_EQ(row->Child(1)->LocalScale(), Vec3(0, 0, 0));
    EXPECT_TRUE(row->Child(1)->ActiveSelf()) << "scaled away, not deactivated";
}

TEST_F(UISwitchChildTest, WritingTheSameIndexAppliesItAgain) {
    MakeRow(3, M::SELECT_ONE);
    sw->index(1);
    // Child 1 should be on and child 2 off, so both are now wrong. The second write repairs them
    // only because an unchanged index is not skipped.
    row->Child(1)->SetActive(false);  // other code changed a child
    row->Child(2)->SetActive(true);
    sw->index(1);
    EXPECT_EQ(States(), "010");
}

TEST_F(UISwitchChildTest, NothingIsAppliedAtCreation) {
    MakeRow(3, M::SELECT_ONE);
    engine.Step(1.0 / 60);
    // Applying SELECT_ONE at index 0 would have given 100.
    EXPECT_EQ(States(), "111") << "the scene's state stands until the first write";
    EXPECT_EQ(sw->parent.Get(), row) << "parent filled at creation";
}

TEST_F(UISwitchChildTest, ParentCanBeAnotherNode) {
    MakeRow(0, M::SELECT_ONE);
    Node* other = Node::Create("other");
    Node* a = Node::Create("a", other);
    Node* b = Node::Create("b", other);
    sw->parent = other;
    sw->index(1);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    // The maximum is the number of children, 2, although SELECT_ONE itself stops at index 1.
    EXPECT_EQ(sw->GetMaxIndex(), 2);
}

TEST_F(UISwitchChildTest, EmptyRowClampsToZero) {
    MakeRow(0, M::SELECT_ONE);
    sw->index(3);
    // With no children the clamp ends at 0 and does not fall to count − 1, which would be −1.
    EXPECT_EQ(sw->index(), 0);
    EXPECT_EQ(sw->GetMaxIndex(), 0);
    EXPECT_EQ(sw->GetChildPosition(0), Vec3(0, 0, 0));
    EXPECT_EQ(sw->GetActiveChild(), nullptr);
    EXPECT_EQ(sw->GetCurrentChild(), nullptr);
}

TEST_F(UISwitchChildTest, ChildPositionClampsAndFollowsReverse) {
    MakeRow(3, M::SELECT_ONE);
    // The row's own offset is part of the result: child 1 is at 5 + 100 = 105. Index 9 is clamped
    // to child 2 and −4 to child 0, and in reverse index 0 means the last child.
    row->SetLocalPosition({5, 7, 0});
    EXPECT_EQ(sw->GetChildPosition(1), Vec3(105, 7, 0));
    EXPECT_EQ(sw->GetChildPosition(9), Vec3(205, 7, 0));
    EXPECT_EQ(sw->GetChildPosition(-4), Vec3(5, 7, 0));
    sw->isReverse = true;
    EXPECT_EQ(sw->GetChildPosition(0), Vec3(205, 7, 0));
}

TEST_F(UISwitchChildTest, ActiveAndCurrentChildReadOwnChildrenIgnoringReverse) {
    // The current child is the selected one, the last one shown by DISPLAY_COUNT (2 gives child 1)
    // or the first one left by HIDE_COUNT (1 gives child 1). It is none when nothing is shown.
    struct Case {
        M mode;
        int index;
        int current;  // -1: none
    };
    for (Case c :
         {Case{M::SELECT_ONE, 2, 2}, Case{M::HIDE_COUNT, 1, 1}, Case{M::DISPLAY_COUNT, 2, 1},
          Case{M::DISPLAY_COUNT, 0, -1}, Case{M::HIDE_COUNT, 3, -1}}) {
        // Reverse is on to prove that it does not affect the lookup.
        MakeRow(3, c.mode, A::SCALE_ZERO, true);
        sw->index(c.index);
        Node* expected = c.current < 0 ? nullptr : row->Child(c.current);
        EXPECT_EQ(sw->GetCurrentChild(), expected) << c.mode << " " << c.index;
        Node::DestroyImmediate(row);
    }
    MakeRow(3, M::SELECT_ONE);
    // No index was written, so the answer can only come from the active flags: the first child
    // that is on.
    row->Child(0)->SetActive(false);
    EXPECT_EQ(sw->GetActiveChild(), row->Child(1));
}

TEST_F(UISwitchChildTest, FrameAndColorActionsDriveTheChildWidgets) {
    MakeRow(3, M::SELECT_ONE, A::FRAME_INDEX);
    auto off = std::make_shared<Sprite>();
    off->name = "off";
    auto on = std::make_shared<Sprite>();
    on->name = "on";
    std::vector<UIFrameIndex*> frames;
    for (int i = 0; i < 2; ++i) {  // the third child has no frame widget and is skipped
        row->Child(i)->AddComponent<Image>();
        auto* f = row->Child(i)->AddComponent<UIFrameIndex>();
        // The sprite order matters: the switch writes frame 0 to a child that is off and 1 to one
        // that is on. The colours below follow the same order.
        f->sprites = {off, on};
        f->lockedSize = true;
        frames.push_back(f);
    }
    sw->index(1);
    EXPECT_EQ(frames[0]->index(), 0);
    EXPECT_EQ(frames[1]->index(), 1);
    EXPECT_EQ(frames[1]->GetImage()->GetSprite(), on);
    // This action leaves the active flag alone, even on a child without the widget.
    EXPECT_TRUE(row->Child(2)->ActiveSelf());

    sw->action = A::COLOR_INDEX;
    auto* color = row->Child(0)->AddComponent<UIColorIndex>();
    color->colors = {Color(1, 0, 0), Color(0, 1, 0)};
    color->type = UIColorIndex::Event;
    sw->index(0);
    EXPECT_EQ(color->index(), 1);
    EXPECT_EQ(color->curColor, Color(0, 1, 0));
}

// A switch that records which children it turned on.
class RecordingSwitch : public UISwitchBase {
    REEF_COMPONENT(RecordingSwitch)
  public:
    std::string log;

  protected:
    // Logs the off calls too, in the order they arrive, so the order of the children can be
    // checked.
    void UpdateChild(Node& child, bool on) override { log += child.Name() + (on ? "+" : "-"); }
};

TEST_F(UISwitchChildTest, SwitchBaseHandsEachChildToItsDerivedClass) {
    MakeRow(3, M::SELECT_ONE);
    // The row should have only the recording switch; the fixture's pointer to the old one must not
    // be used after this.
    Node::RemoveComponent(sw);
    auto* rec = row->AddComponent<RecordingSwitch>();
    rec->mode = M::DISPLAY_COUNT;
    rec->isReverse = true;
    rec->index(7);
    EXPECT_EQ(rec->index(), 3);
    // The write of 7 has logged its own calls, which are dropped so that only the next write is
    // compared.
    rec->log.clear();
    rec->index(1);
    // In reverse the children are visited from the last to the first, so a count of 1 turns on c2.
    EXPECT_EQ(rec->log, "c2+c1-c0-");
    EXPECT_EQ(rec->GetMaxIndex(), 3);
}

}  // namespace
