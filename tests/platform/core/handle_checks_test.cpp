// The checked dereference, compiled in here whatever the build type: this file's own
// handle type is instantiated nowhere else, so the checked form cannot clash.
#ifndef REEF_CHECKS
#define REEF_CHECKS 1
#endif

#include <gtest/gtest.h>

#include "platform/core/handle.h"

using namespace reef;

namespace reef {
class Node;  // declared only: its name must still be readable
}

namespace {

struct Marker : Object {
    int value = 7;
};

static_assert(ShortTypeName(TypeNameOf<reef::Node>()) == "Node");
static_assert(ShortTypeName(TypeNameOf<Handle<reef::Node>>()).starts_with("Handle<"));

TEST(HandleChecks, ShortTypeNameDropsNamespacesOnly) {
    struct Case {
        const char* full;
        const char* shortName;
    };
    const Case cases[] = {
        {"reef::Image", "Image"},
        {"Plain", "Plain"},
        {"reef::ui::Button", "Button"},
        {"std::vector<reef::Node>", "vector<reef::Node>"},
        {"{anonymous}::Marker", "Marker"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortTypeName(c.full), c.shortName) << c.full;
}

TEST(HandleChecks, LiveHandleDereferences) {
    Marker m;
    Handle<Marker> h(&m);
    EXPECT_EQ(h->value, 7);
    EXPECT_EQ(&*h, &m);
}

TEST(HandleChecksDeathTest, DereferencingAnEmptyOrDeadHandleStopsNamingTheType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Handle<Marker> empty;
    Handle<Marker> dead;
    {
        Marker gone;
        dead = &gone;
    }
    EXPECT_DEATH((void)empty->value, "Handle<Marker> dereferenced while empty");
    EXPECT_DEATH((void)(*empty).value, "Handle<Marker> dereferenced while empty");
    EXPECT_DEATH((void)dead->value, "Handle<Marker> dereferenced; its object is gone");
    EXPECT_DEATH((void)(*dead).value, "Handle<Marker> dereferenced; its object is gone");
    // Asking is never an error.
    EXPECT_EQ(dead.Get(), nullptr);
    EXPECT_FALSE(dead);
}

}  // namespace
