/*
 * Checks that prefab builders are registered for the whole process while the templates they build
 * belong to one engine. A template is built on first load, kept inactive in the persistent scene
 * and copied with Instantiate.
 */
#include "platform/core/prefabs.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/node.h"

using namespace reef;

namespace {

TEST(PrefabsTest, ATemplateIsBuiltOncePerEngineAndNeverRuns) {
    int built = 0;
    Prefabs::Register("ui/badge", [&built](Node* parent) {
        ++built;
        Node* n = Node::Create("badge", parent);
        Node::Create("icon", n);
        return n;
    });
    EXPECT_TRUE(Prefabs::IsRegistered("ui/badge"));
    {
        Engine engine;
        Node* a = Prefabs::Load("ui/badge");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(Prefabs::Load("ui/badge"), a);
        EXPECT_FALSE(a->ActiveInHierarchy()) << "templates never run";
        EXPECT_EQ(a->GetScene(), &engine.PersistentScene());
        engine.CreateScene("next");
        EXPECT_EQ(Prefabs::Load("ui/badge"), a) << "survives a scene change";
        Node* copy = Node::Instantiate(*a);
        EXPECT_EQ(copy->Name(), "badge(Clone)");
        // The copy is active even though its template is not.
        EXPECT_TRUE(copy->ActiveInHierarchy());
        EXPECT_NE(copy->FindChild("icon"), nullptr);
    }
    {
        Engine engine;
        EXPECT_NE(Prefabs::Load("ui/badge"), nullptr);
    }
    // One build per engine: the repeated loads in the first engine reused its template.
    EXPECT_EQ(built, 2);
    EXPECT_EQ(Prefabs::Load("ui/none"), nullptr);
    Prefabs::Register("ui/empty", [](Node*) { return nullptr; });
    {
        Engine engine;
        EXPECT_EQ(Prefabs::Load("ui/empty"), nullptr);
        EXPECT_EQ(Prefabs::Load("ui/none"), nullptr);
    }
    // Registrations outlive engines, so without this they would carry over into later tests.
    Prefabs::Clear();
    EXPECT_FALSE(Prefabs::IsRegistered("ui/badge"));
}

}  // namespace
