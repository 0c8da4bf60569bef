/*
 * Plays whole pointer gestures on a small canvas and checks which global drag events come out and
 * where the dragged icon ends up. The fixture builds two fish cells and two delete boxes in a new
 * engine for each test. Drag feeds the pointer one state per frame, UIDragable and UIDropArea
 * react, and the listener turns the events into strings in order of arrival. The log is compared
 * whole, so a missing, extra or swapped event fails a test.
 */
#include <gtest/gtest.h>

#include "events/global_event.h"
#include "game_state/fish_item.h"
#include "main_screen/ui_dragable.h"
#include "main_screen/ui_drop_area.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_layout.h"

using namespace reef;
using BrinEvents::GlobalEvent;

namespace {

// Listens to the drag events as the main screen does and writes them down.
class Listener : public Component {
    REEF_COMPONENT(Listener)
public:
    std::vector<std::string> log;
    void OnEnable() override {
        GlobalEvent::Addlistener("BeginDragFish", this, &Listener::Begin);
        GlobalEvent::Addlistener("EndDragFish", this, &Listener::End);
        GlobalEvent::Addlistener("OnDragEnd", this, &Listener::Dropped);
        GlobalEvent::Addlistener("OnDragToDelete", this, &Listener::Deleted);
        GlobalEvent::Addlistener("DragToDelete", this, &Listener::OverDelete);
    }
    void OnDisable() override {
        GlobalEvent::Removelistener("BeginDragFish", this, &Listener::Begin);
        GlobalEvent::Removelistener("EndDragFish", this, &Listener::End);
        GlobalEvent::Removelistener("OnDragEnd", this, &Listener::Dropped);
        GlobalEvent::Removelistener("OnDragToDelete", this, &Listener::Deleted);
        GlobalEvent::Removelistener("DragToDelete", this, &Listener::OverDelete);
    }
    void Begin(fishItem* f) { log.push_back("begin:" + Name(f)); }
    void End() { log.push_back("end"); }
    void Dropped(fishItem* a, fishItem* b) { log.push_back("drop:" + Name(a) + ">" + Name(b)); }
    void Deleted(fishItem* f) { log.push_back("delete:" + Name(f)); }
    // Latches: a later call with false does not undo it, and clearing the log does not reset it,
    // so a test can ask after the gesture whether a hover was ever reported.
    void OverDelete(bool over) {
        if (over) overDelete = true;
    }
    bool overDelete = false;

private:
    static std::string Name(fishItem* f) { return f ? f->GetNode()->Name() : "null"; }
};

class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.CreateScene("drag");
        canvas = Canvas::Create("Canvas");
        listener = Node::Create("listener")->AddComponent<Listener>();
        a = Cell("cellA", {300, 800}, 2);
        b = Cell("cellB", {600, 800}, 2);
        del = Box("delete", {900, 300}, {150, 150});
        near = Box("deleteArea", {300, 300}, {150, 150});
        engine.RunFrames(2);
    }
    // Without a parent the box hangs on the canvas itself, measured from its {0, 0} anchor, so the
    // tests use the same numbers for the pointer as for the boxes.
    Node* Box(const char* name, Vec2 at, Vec2 size, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent ? parent : canvas->GetNode());
        RectLayout::GetOrAdd(n)->Place({0, 0}, at, size);
        n->AddComponent<Image>();
        return n;
    }
    // Only the icon is the dragItem, so the cell itself stays in place during a drag. The cell is
    // drag source and drop target at once, both with the tag "fish", so either cell accepts the
    // other.
    fishItem* Cell(const char* name, Vec2 at, int level) {
        Node* cell = Box(name, at, {200, 200});
        Node* icon = Node::Create("icon", cell);
        RectLayout::GetOrAdd(icon)->Place({0.5f, 0.5f}, {0, 27.6f}, {120, 120});
        auto* img = icon->AddComponent<Image>();
        auto* item = cell->AddComponent<fishItem>();
        item->icon = img;
        item->level = level;
        auto* drag = cell->AddComponent<UIDragable>();
        drag->dragTag = "fish";
        drag->dragItem = icon;
        cell->AddComponent<UIDropArea>()->dragTags = {"fish"};
        return item;
    }
    // Each pointer state gets a frame of its own, so the drag has movement to follow. The moves go
    // in sixths: from x 300 to 600 they are 350, 400, 450, 500, 550 and 600. The divisor must be a
    // float, as i / 6 in integers stays 0 until the last step.
    void Drag(Vec2 from, Vec2 to) {
        PointerInput::Press(from);
        engine.Step(1 / 60.0);
        for (int i = 1; i <= 6; ++i) {
            PointerInput::Move(Lerp(from, to, i / 6.0f));
            engine.Step(1 / 60.0);
        }
        PointerInput::Release(to);
        engine.RunFrames(2);
    }
    using V = std::vector<std::string>;
    // Built before SetUp runs, because the scene is made inside it. The pointers below refer to
    // parts of that scene and are not owned by the fixture.
    Engine engine;
    Canvas* canvas = nullptr;
    Listener* listener = nullptr;
    fishItem *a = nullptr, *b = nullptr;
    Node *del = nullptr, *near = nullptr;
};

TEST_F(DragDropTest, DropOnAcceptingCellSendsBothCells) {
    Drag({300, 800}, {600, 800});
    // The end comes before the drop, and the drop names the dragged cell first and the receiving
    // cell second.
    EXPECT_EQ(listener->log, (V{"begin:cellA", "end", "drop:cellA>cellB"}));
    Node* icon = a->icon->GetNode();
    EXPECT_EQ(icon->Parent(), a->GetNode()) << "the icon goes back to its own cell";
    EXPECT_TRUE(NearlyEqual(icon->LocalPosition(), {0, 27.6f, 0}));
    EXPECT_FALSE(UIDragable::IsAnyDragging);
}

TEST_F(DragDropTest, IconFollowsThePointerOnTopOfTheCanvas) {
    PointerInput::Press({300, 800});
    engine.Step(1 / 60.0);
    PointerInput::Move({450, 900});
    engine.Step(1 / 60.0);
    PointerInput::Move({460, 910});
    engine.Step(1 / 60.0);
    Node* icon = a->icon->GetNode();
    EXPECT_EQ(icon->Parent(), canvas->GetNode());
    EXPECT_EQ(icon->SiblingIndex(), canvas->GetNode()->ChildCount() - 1);
    EXPECT_TRUE(NearlyEqual(icon->Position(), {460, 910, 0}));
    EXPECT_TRUE(UIDragable::IsAnyDragging);
    EXPECT_EQ(UIDragable::CurrentDragSource.Get(), a->GetNode());
    // Ends the gesture, because the dragging flag and the drag source are static members of
    // UIDragable and do not belong to this fixture.
    PointerInput::Release({460, 910});
    engine.RunFrames(2);
}

TEST_F(DragDropTest, DeleteNeedsTheExactNameButHoverLightsOnAnyDeleteName) {
    Drag({300, 800}, {300, 300});  // "deleteArea"
    EXPECT_EQ(listener->log, (V{"begin:cellA", "end"}));
    // The box named "deleteArea" is reported as a hover but takes no fish, so a hover does not
    // promise a deletion.
    EXPECT_TRUE(listener->overDelete);
    listener->log.clear();
    Drag({300, 800}, {900, 300});  // "delete"
    EXPECT_EQ(listener->log, (V{"begin:cellA", "end", "delete:cellA"}));
}

TEST_F(DragDropTest, RefusedDrops) {
    // The list must hold some tag other than "fish" to refuse the drop; an empty list would accept
    // it.
    b->GetNode()->GetComponent<UIDropArea>()->dragTags = {""};  // fish in the pool
    Drag({300, 800}, {600, 800});
    EXPECT_EQ(listener->log, (V{"begin:cellA", "end"}));
    listener->log.clear();

    Drag({300, 800}, {100, 1500});  // nowhere
    EXPECT_EQ(listener->log, (V{"begin:cellA", "end"}));
    listener->log.clear();

    b->GetNode()->GetComponent<UIDropArea>()->dragTags = {"fish"};
    a->level = -1;  // an empty cell never moves or sells
    Drag({300, 800}, {600, 800});
    EXPECT_EQ(listener->log, (V{"begin:cellA", "end"}));
    listener->log.clear();
    Drag({300, 800}, {900, 300});
    EXPECT_EQ(listener->log, (V{"begin:cellA", "end"}));
}

TEST_F(DragDropTest, DropOnItselfOnlyReturnsTheIcon) {
    // The release is 20 along x and 40 along y from the press, still on the 200 by 200 cell, yet
    // far enough for the drag to begin.
    Drag({300, 800}, {320, 840});
    EXPECT_EQ(listener->log, (V{"begin:cellA", "end"}));
    EXPECT_TRUE(NearlyEqual(a->icon->GetNode()->LocalPosition(), {0, 27.6f, 0}));
}

TEST_F(DragDropTest, NotDraggableIgnoresTheGesture) {
    a->GetNode()->GetComponent<UIDragable>()->isDraggable = false;
    Drag({300, 800}, {600, 800});
    EXPECT_TRUE(listener->log.empty());
}

TEST_F(DragDropTest, DropAreaCallbacks) {
    auto* area = b->GetNode()->GetComponent<UIDropArea>();
    std::vector<std::string> seen;
    area->onAreaOverlap = [&](Node*, Node* src, bool in) { seen.push_back(std::string(in ? "in:" : "out:") + src->Name()); };
    area->onAreaDrop = [&](Node* src) { seen.push_back("dropped:" + src->Name()); };
    area->onAnyDrag = [&](Node* src, bool on) { seen.push_back(std::string(on ? "start:" : "stop:") + src->Name()); };
    Drag({300, 800}, {600, 800});
    // On release the overlap is closed first, then the drop is delivered, and the stop comes last,
    // so a drop handler runs before the area hears that the drag is over.
    EXPECT_EQ(seen, (V{"start:cellA", "in:cellA", "out:cellA", "dropped:cellA", "stop:cellA"}));
    EXPECT_TRUE(area->ContainsDragTag("fish"));
    area->dragTags.clear();
    EXPECT_TRUE(area->ContainsDragTag("anything")) << "an empty list accepts every tag";
}

}  // namespace
