/*
 * Checks the warning logged when a component starts with declared references that are empty. The
 * fixture wires a component completely, a test breaks some of its references, the engine steps,
 * and the captured warnings are compared with the expected text. The numbers in that text are
 * positions in the component's DeclareRefs call, so reordering that call means changing the
 * expected strings. A component is checked once, at its first start, so a reference has to be
 * broken before that step to be noticed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/signal.h"

using namespace reef;

namespace {

class Target : public Component {
    REEF_COMPONENT(Target)
public:
    void Ping() {}
};

// A small struct of handles, as row records declare them.
struct Row {
    Handle<Node> icon;
    void VisitRefs(RefVisitor& v) { v(icon); }
};

// Declares every shape of reference the visitor knows: plain, list, struct, signal, optional.
class Wired : public Component {
    REEF_COMPONENT(Wired)
public:
    Handle<Node> content;
    Handle<Target> target;
    std::vector<Handle<Node>> items;
    Row row;
    Signal<> onDone;
    Handle<Node> highlight;  // may stay empty
    std::function<void(Wired&)> onStart;

    // The hook runs inside the component's own start, which lets a test case fill a reference at
    // the last moment.
    void OnStart() override {
        if (onStart) onStart(*this);
    }
    // The argument order gives the numbers in the warnings: content is #1, target #2, items #3 and
    // row #4. A list adds the element's index, as in #3[1], while the struct's single handle is
    // reported under the struct's own number.
    void DeclareRefs(RefVisitor& v) override {
        v(content, target, items, row, onDone, Optional(highlight));
    }
};

class RefCheckTest : public ::testing::Test {
protected:
    // A Wired on root/holder with every required reference set to a live object.
    Wired* MakeWired() {
        Node* root = Node::Create("root");
        // The holder and the part are siblings, so a case can destroy the part, and with it the
        // object behind four references, while the Wired itself lives on to be checked.
        Node* holder = Node::Create("holder", root);
        Node* part = Node::Create("part", root);
        auto* w = holder->AddComponent<Wired>();
        w->content = part;
        w->target = part->AddComponent<Target>();
        w->items = {Handle<Node>(part)};
        w->row.icon = part;
        return w;
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.level == LogLevel::Warning) out.push_back(e.text);
        return out;
    }
    Engine engine;
    LogCapture log;
};

TEST_F(RefCheckTest, ReportsEachEmptyRequiredReferenceWithPathPlaceAndType) {
    struct Case {
        const char* what;
        std::function<void(Wired&)> wire;
        const char* expected;  // the warning, or nullptr for none
    };
    // Destroying the target's node kills the part that content, items[0] and row.icon also point
    // at, so one act yields four entries, each marked "(destroyed)"; a handle that was reset
    // carries no such mark. An empty list is fine, but an empty element in a list is not.
    const Case cases[] = {
        {"all set", [](Wired&) {}, nullptr},
        {"field never set", [](Wired& w) { w.content.Reset(); },
         "Wired on root/holder: reference left empty at start: #1 Node"},
        {"field's object destroyed", [](Wired& w) { Node::DestroyImmediate(w.target->GetNode()); },
         "Wired on root/holder: references left empty at start: #1 Node (destroyed), "
         "#2 Target (destroyed), #3[0] Node (destroyed), #4 Node (destroyed)"},
        {"hole in a list", [](Wired& w) { w.items.push_back({}); },
         "Wired on root/holder: reference left empty at start: #3[1] Node"},
        {"empty list", [](Wired& w) { w.items.clear(); }, nullptr},
        {"field of a struct", [](Wired& w) { w.row.icon.Reset(); },
         "Wired on root/holder: reference left empty at start: #4 Node"},
        {"optional field set to a destroyed object", [](Wired& w) {
             Node* gone = Node::Create("gone");
             w.highlight = gone;
             Node::DestroyImmediate(gone);
         },
         nullptr},
        {"signal bound to a destroyed listener", [](Wired& w) {
             // The listener dies after it was bound; the signal is declared as #5, yet a dead
             // listener there is not reported.
             Node* n = Node::Create("listener");
             w.onDone.Bind(n->AddComponent<Target>(), &Target::Ping);
             Node::DestroyImmediate(n);
         },
         nullptr},
        {"filled by its own start", [](Wired& w) {
             // The reference is empty until OnStart fills it, so silence here shows that the check
             // comes after OnStart.
             w.content.Reset();
             w.onStart = [](Wired& self) { self.content = self.GetNode(); };
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wired* w = MakeWired();
        Node* root = w->GetNode()->Parent();
        c.wire(*w);
        // The capture is shared by the cases, so it is emptied just before the steps under test.
        log.Clear();
        // The second step would expose a warning repeated on a later frame, as the whole list is
        // compared.
        engine.Step(1 / 60.0);
        engine.Step(1 / 60.0);
        // The streamed front() is evaluated only when the expectation fails, that is, when the
        // list has an element.
        if (c.expected)
            EXPECT_EQ(Warnings(), std::vector<std::string>{c.expected});
        else
            EXPECT_TRUE(Warnings().empty()) << Warnings().front();
        Node::DestroyImmediate(root);
    }
}

TEST_F(RefCheckTest, ReportsOncePerComponentAtItsOwnFirstRun) {
    Wired* a = MakeWired();
    a->content.Reset();
    Node* later = Node::Create("later");
    later->SetActive(false);
    auto* b = later->AddComponent<Wired>();
    b->content = later;
    b->target = a->target;
    b->row.icon = later;

    for (int i = 0; i < 3; ++i) engine.Step(1 / 60.0);
    EXPECT_EQ(Warnings().size(), 1u) << "the first component, once, however many frames run";

    // The second starts only when its node is shown; its check waits for that.
    b->target.Reset();
    // Had this component been checked during the three steps above, when its references were set,
    // the target reset since then would go unreported.
    later->SetActive(true);
    engine.Step(1 / 60.0);
    later->SetActive(false);
    later->SetActive(true);
    engine.Step(1 / 60.0);
    ASSERT_EQ(Warnings().size(), 2u);
    EXPECT_EQ(Warnings()[1], "Wired on later: reference left empty at start: #2 Target");
}

TEST_F(RefCheckTest, CopyOfATemplatePointsAtItsOwnPartsAndStartsClean) {
    Node* tmpl = Node::Create("cell");
    // The template stays inactive and so never starts; the warnings counted below can only come
    // from its copies.
    tmpl->SetActive(false);
    Node* icon = Node::Create("icon", tmpl);
    auto* w = tmpl->AddComponent<Wired>();
    w->content = icon;
    w->target = icon->AddComponent<Target>();
    w->items = {Handle<Node>(icon)};
    w->row.icon = icon;

    Node* copy = Node::Instantiate(*tmpl, nullptr);
    copy->SetActive(true);
    engine.Step(1 / 60.0);
    EXPECT_TRUE(Warnings().empty());

    // A copy made after the template lost a part is reported on the copy's own path.
    Node::DestroyImmediate(icon);
    // The copy is made with handles to an icon that is already gone, and they are reported as
    // destroyed rather than as never set.
    Node* broken = Node::Instantiate(*tmpl, nullptr);
    broken->SetActive(true);
    engine.Step(1 / 60.0);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_TRUE(Warnings()[0].starts_with(
        "Wired on cell(Clone): references left empty at start: #1 Node (destroyed)"))
        << Warnings()[0];
}

}  // namespace
