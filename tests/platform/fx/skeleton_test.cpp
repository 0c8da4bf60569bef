/*
 * Tests loading a skeleton and its atlas, playing its animations and composing the slot matrices.
 * The fixture writes a small rig, atlas and image to a temporary folder and points Resources at
 * it; the factory then loads both files and builds an ArmatureDisplay from them. Tests move that
 * display either directly with AdvanceTime or through engine frames, and compare bone poses with
 * values worked out from the keyframes. The factory's cache outlives a single test, so it is
 * cleared around each one. The parser is also fed faulty JSON directly, and the last test builds
 * the rigs from the content folder.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/fx/skeleton/armature_display.h"
#include "platform/fx/skeleton/skeleton_factory.h"
#include "platform/services/resources.h"
#include "platform/services/temp_dir.h"
#include "test_content.h"

using namespace reef;

namespace {

// root → body → tail; slots tail, body, fin; "run" loops the tail from -15° to 15° and back
// over 1 s while the root bobs 10 up; "grow" doubles the body's x scale over 0.5 s, once.
constexpr const char* kRig = R"({
  "name": "Fix", "frameRate": 24,
  "armatures": [{
    "name": "Armature",
    "bones": [
      {"name": "root"},
      {"name": "body", "parent": "root", "x": 10},
      {"name": "tail", "parent": "body", "x": -40, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1}
    ],
    "slots": [
      {"name": "tail", "bone": "tail", "region": "tail", "x": -20, "y": 0, "rotation": 0},
      {"name": "body", "bone": "body", "region": "body"},
      {"name": "fin", "bone": "body", "region": "fin", "x": 30, "y": -10, "rotation": 90}
    ],
    "animations": [
      {"name": "run", "duration": 1.0, "playTimes": 0, "bones": [
        {"bone": "tail", "frames": [{"t": 0, "rotation": -15}, {"t": 0.5, "rotation": 15}, {"t": 1, "rotation": -15}]},
        {"bone": "root", "frames": [{"t": 1, "y": 0}, {"t": 0, "y": 0}, {"t": 0.5, "y": 10}]}
      ]},
      {"name": "grow", "duration": 0.5, "playTimes": 1, "bones": [
        {"bone": "body", "frames": [{"t": 0, "scaleX": 1}, {"t": 0.5, "scaleX": 2}]}
      ]}
    ]
  }]
})";

// The sprite names are what the slots' "region" entries refer to, and the rectangles must stay
// inside the 64 × 32 image written in SetUp.
constexpr const char* kAtlas = R"({
  "image": "Fix_tex.png",
  "sprites": [
    {"name": "tail", "x": 0, "y": 0, "w": 20, "h": 10},
    {"name": "body", "x": 20, "y": 0, "w": 40, "h": 20},
    {"name": "fin", "x": 0, "y": 10, "w": 10, "h": 10}
  ]
})";

// Returns void because the ASSERT macros return from the function they are used in. A failed one
// ends this helper, not the caller.
void WritePng(const std::string& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xffffffff);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class SkeletonTest : public ::testing::Test {
protected:
    // The files have to exist before a test calls Build, and clearing the cache here and in
    // TearDown keeps a "Fix" rig loaded at one scale from being served to a test that wants
    // another.
    void SetUp() override {
        dir_.Write("skeleton/Fix_ske.json", kRig);
        dir_.Write("skeleton/Fix_tex.json", kAtlas);
        WritePng(dir_ / "skeleton/Fix_tex.png", 64, 32);
        Resources::SetRoot(dir_.Path());
        SkeletonFactory::ClearCache();
    }
    void TearDown() override {
        SkeletonFactory::ClearCache();
        Resources::SetRoot("");
    }
    // Both loads come first because BuildArmature looks the rig up by the name "Fix" among the
    // data already loaded. The first scale applies to the rig's lengths, the second to the atlas.
    ArmatureDisplay* Build(float scale = 1, float atlasScale = 1) {
        SkeletonFactory::LoadSkeletonData("Fix_ske", scale);
        SkeletonFactory::LoadTextureAtlas("Fix_tex", atlasScale);
        return SkeletonFactory::BuildArmature("Armature", "Fix");
    }
    // Reads the rotation relative to the parent bone, in degrees. The tail's rest rotation is 0,
    // so this equals the keyed value.
    static float TailRotation(const ArmatureDisplay* a) {
        return a->Bone(a->FindBone("tail")).local.rotation;
    }

    reef::testing::TempDir dir_;
    Engine engine;
};

TEST_F(SkeletonTest, LoadsOnceAndBuildsTheArmatureWithRegionsInSlotOrder) {
    auto data = SkeletonFactory::LoadSkeletonData("Fix_ske", 0.01f);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->name, "Fix");
    // With the file deleted and the resource cache emptied, the second load can succeed only from
    // the factory's own cache; the same pointer confirms it.
    std::filesystem::remove(dir_ / "skeleton/Fix_ske.json");
    Resources::ClearCache();
    EXPECT_EQ(SkeletonFactory::LoadSkeletonData("Fix_ske", 0.01f), data)
        << "parsed once, then cached";
    ASSERT_NE(SkeletonFactory::LoadTextureAtlas("Fix_tex", 1), nullptr);

    Node* holder = Node::Create("fish(Clone)");
    ArmatureDisplay* fish = SkeletonFactory::BuildArmature("Armature", "Fix", holder);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->GetNode()->Name(), "Armature");
    EXPECT_EQ(fish->GetNode()->Parent(), holder);
    ASSERT_EQ(fish->Slots().size(), 3u);
    const char* order[] = {"tail", "body", "fin"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(fish->Slots()[i].sprite, nullptr);
        EXPECT_EQ(fish->Slots()[i].sprite->name, order[i]);
        // A pose's slot field is an index into the armature's slot list, so a name can be looked
        // up from a pose.
        EXPECT_EQ(fish->Armature()->slots[fish->Slots()[i].slot].name, order[i]);
    }
    EXPECT_TRUE(fish->Play("run"));
    fish->SetSortingOrder(1);
    EXPECT_EQ(fish->SortingOrder(), 1);
    EXPECT_EQ(fish->CurrentAnimation(), "run");
    EXPECT_EQ(fish->CurrentPlayTimes(), 0) << "the animation's own count: loop";
}

TEST_F(SkeletonTest, KeyframesInterpolateLinearlyAndLoopsWrap) {
    ArmatureDisplay* fish = Build();
    ASSERT_NE(fish, nullptr);
    const int root = fish->FindBone("root");
    fish->Play("run");
    // Advances add up: 0.25 + 0.25 + 0.4 = 0.9, and another 0.35 makes 1.25, which wraps to 0.25.
    // At 0.9 the tail is 0.8 of the way from 15 to -15, so 15 - 24 = -9, and the root has come
    // down from 10 to 2. The root's keys are listed out of time order in the rig, so these heights
    // also depend on their being sorted.
    const struct {
        float advance, time, tail, rootY;
    } steps[] = {
        {0, 0, -15, 0},                               // at the start
        {0.25f, 0.25f, 0, 5},                         // a quarter
        {0.25f, 0.5f, 15, 10},                        // half
        {0.4f, 0.9f, -9, 2},   {0.35f, 0.25f, 0, 5},  // wrapped into the second loop
    };
    for (const auto& s : steps) {
        fish->AdvanceTime(s.advance);
        EXPECT_NEAR(fish->CurrentTime(), s.time, 1e-4f);
        EXPECT_NEAR(TailRotation(fish), s.tail, 1e-3f) << "t = " << s.time;
        EXPECT_NEAR(fish->Bone(root).local.y, s.rootY, 1e-3f) << "t = " << s.time;
    }
    EXPECT_TRUE(fish->IsPlaying());
}

TEST_F(SkeletonTest, FramesDriveTheAnimationWithItsOwnTimeScale) {
    ArmatureDisplay* fish = Build();
    fish->Play("run");
    engine.RunFrames(15);  // 0.25 s
    EXPECT_NEAR(TailRotation(fish), 0, 0.01f);
    fish->timeScale = 2;
    engine.RunFrames(15);  // 0.5 s more of animation
    // The first 15 frames add 0.25 s; the next 15 add 15 / 60 × 2 = 0.5 s.
    EXPECT_NEAR(fish->CurrentTime(), 0.75f, 1e-3f);
    fish->Stop();
    // Read after Stop, so the exact comparison below holds only if later frames leave the pose
    // untouched.
    float held = TailRotation(fish);
    engine.RunFrames(10);
    EXPECT_EQ(TailRotation(fish), held);
    EXPECT_FALSE(fish->IsPlaying());
}

TEST_F(SkeletonTest, FinitePlaysStopAtTheEndHoldingTheLastFrame) {
    ArmatureDisplay* fish = Build();
    int completes = 0;
    fish->onComplete.AddListener([&] { ++completes; });
    fish->Play("grow");  // its own count: once
    fish->AdvanceTime(0.25f);
    const int body = fish->FindBone("body");
    EXPECT_NEAR(fish->Bone(body).local.scaleX, 1.5f, 1e-4f);
    // The total of 0.55 s passes the 0.5 s end, and the scale must rest on the last key's 2 rather
    // than overshoot or wrap.
    fish->AdvanceTime(0.3f);
    EXPECT_FALSE(fish->IsPlaying());
    EXPECT_TRUE(fish->IsComplete());
    EXPECT_FLOAT_EQ(fish->Bone(body).local.scaleX, 2);
    // Time added after the end must not fire onComplete a second time.
    fish->AdvanceTime(1);
    EXPECT_EQ(completes, 1);

    // An explicit count overrides the animation's own endless looping. At 1.5 s the second pass is
    // halfway, at +15°.
    fish->Play("run", 2);  // a looping animation played a set number of times
    fish->AdvanceTime(1.5f);
    EXPECT_TRUE(fish->IsPlaying());
    EXPECT_NEAR(TailRotation(fish), 15, 1e-3f);
    // 2.1 s is past the two plays, so the pose is clamped to the last key, -15°. Wrapping to 0.1 s
    // would give -9° instead.
    fish->AdvanceTime(0.6f);
    EXPECT_FALSE(fish->IsPlaying());
    EXPECT_NEAR(TailRotation(fish), -15, 1e-3f);
    EXPECT_EQ(completes, 2);
}

TEST_F(SkeletonTest, SlotMatricesChainBonesAndCarryScalesAndFlip) {
    // Scale 0.5 halves the lengths in the rig: the body's x of 10 becomes 5, the tail's -40
    // becomes -20 and its slot's -20 becomes -10.
    ArmatureDisplay* fish = Build(0.5f, 2);
    fish->Play("run");
    fish->AdvanceTime(0.5f);  // tail at +15°, root raised by 10 (5 at half scale)
    const SlotPose& tail = fish->Slots()[0];
    const float r = 15 * kDeg2Rad;
    // root (0, 5) + body (5, 0) + tail (-20, 0), then the slot's (-10, 0) turned by 15°.
    Vec2 expected{-15 - 10 * std::cos(r), 5 - 10 * std::sin(r)};
    EXPECT_NEAR(tail.matrix.tx, expected.x, 1e-4f);
    EXPECT_NEAR(tail.matrix.ty, expected.y, 1e-4f);
    EXPECT_NEAR(tail.matrix.Rotation(), 15, 1e-3f);
    // Sprite pixels: data scale 0.5 over atlas scale 2.
    EXPECT_NEAR(std::hypot(tail.matrix.a, tail.matrix.b), 0.25f, 1e-5f);
    const SlotPose& fin = fish->Slots()[2];
    // The body bone is not turned, so the fin keeps its slot's own 90°. Its x is the body's 5 plus
    // the slot's 30 × 0.5 = 15.
    EXPECT_NEAR(fin.matrix.Rotation(), 90, 1e-3f);
    EXPECT_NEAR(fin.matrix.tx, 5 + 15, 1e-4f);

    // The flip mirrors x inside the slot matrices themselves and leaves y alone; the node's scale
    // plays no part in it.
    fish->SetFlipX(true);
    EXPECT_NEAR(fish->Slots()[0].matrix.tx, -expected.x, 1e-4f);
    EXPECT_NEAR(fish->Slots()[0].matrix.ty, expected.y, 1e-4f);

    // The node's transform goes on top of the flipped slot matrix: the offset is doubled by the
    // scale, then moved by (100, 200).
    fish->GetNode()->SetLocalPosition({100, 200});
    fish->GetNode()->SetLocalScale({2, 2, 1});
    Affine2 world = fish->SlotWorldMatrix(0);
    EXPECT_NEAR(world.tx, 100 - 2 * expected.x, 1e-3f);
    EXPECT_NEAR(world.ty, 200 + 2 * expected.y, 1e-3f);
}

TEST_F(SkeletonTest, UnknownNamesAreLoggedAndRefused) {
    LogCapture log;
    EXPECT_EQ(SkeletonFactory::LoadSkeletonData("Nope_ske"), nullptr);
    // Called only to load the rig, so that the first refusal below is about the armature's name
    // and the second about the skeleton's.
    Build();
    EXPECT_EQ(SkeletonFactory::BuildArmature("Skeleton", "Fix"), nullptr);
    EXPECT_EQ(SkeletonFactory::BuildArmature("Armature", "Other"), nullptr);
    ArmatureDisplay* fish = SkeletonFactory::BuildArmature("Armature", "Fix");
    ASSERT_TRUE(fish->Play("run"));
    fish->AdvanceTime(0.5f);
    // A refused Play leaves the running animation and its pose as they were: still "run", with the
    // tail at +15°.
    EXPECT_FALSE(fish->Play("swim"));
    EXPECT_EQ(fish->CurrentAnimation(), "run");
    EXPECT_NEAR(TailRotation(fish), 15, 1e-3f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "swim"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Skeleton"));

    // The third argument replaces the name the data is kept under, and the entry loaded earlier as
    // "Fix" stays beside it.
    EXPECT_NE(SkeletonFactory::LoadSkeletonData("Fix_ske", 1, "Alias"), nullptr);
    EXPECT_EQ(SkeletonFactory::FindSkeletonData("Alias")->name, "Alias");
    EXPECT_EQ(SkeletonFactory::FindSkeletonData("Fix")->name, "Fix");
}

TEST(SkeletonParseTest, FaultyEntriesAreSkippedAndTheRestKept) {
    LogCapture log;
    // Text that is not JSON and an object without armatures both give no data at all, unlike the
    // smaller faults below.
    EXPECT_EQ(ParseSkeleton("not json", 1, "bad"), nullptr);
    EXPECT_EQ(ParseSkeleton(R"({"name": "x"})", 1, "bad"), nullptr);
    auto data = ParseSkeleton(R"({"armatures": [{"name": "A",
        "bones": [{"name": "root"}, {"name": "orphan", "parent": "ghost", "x": "left"}, {"x": 3}, 7],
        "slots": [{"name": "s", "bone": "nobody"}, {"name": "t", "bone": "orphan"}],
        "animations": [{"name": "a", "bones": [{"bone": "root", "frames": [
            {"t": 0.4, "rotation": 1}, {"t": 0.4, "rotation": 2}, {"t": 0.2, "x": 5}, {"t": 0.1, "y": null}]}]}]}]})",
                              2, "odd");
    ASSERT_NE(data, nullptr);
    const ArmatureData& a = data->armatures[0];
    // Four bone entries leave two: the one without a name and the bare 7 are dropped. The orphan
    // is kept without a parent (-1), and its text "left" for x counts as 0.
    ASSERT_EQ(a.bones.size(), 2u);
    EXPECT_EQ(a.bones[1].parent, -1);
    EXPECT_EQ(a.bones[1].rest.x, 0);
    // A slot on an unknown bone is dropped, since it would have nothing to follow.
    ASSERT_EQ(a.slots.size(), 1u);
    EXPECT_EQ(a.slots[0].region, "t") << "the region defaults to the slot's name";
    const AnimationData& anim = a.animations[0];
    EXPECT_FLOAT_EQ(anim.duration, 0.4f) << "no duration: the last key";
    EXPECT_EQ(anim.playTimes, 1);
    const BoneTimeline& tl = anim.bones[0];
    // Two keys at t = 0.4 collapse into one and the later entry wins, giving 2. Each channel takes
    // only the keys that hold a number for it, so x gets one key, 5 × 2 = 10, and the null y none.
    ASSERT_EQ(tl.channels[kChannelRotation].keys.size(), 1u);
    EXPECT_EQ(tl.channels[kChannelRotation].keys[0].value, 2);
    EXPECT_EQ(tl.channels[kChannelX].keys[0].value, 10) << "lengths scaled";
    EXPECT_TRUE(tl.channels[kChannelY].Empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ghost"));
}

TEST(ShippedRigsTest, EveryLevelBuildsAndSwims) {
    FM_NEED_CONTENT(content, "skeleton/Lv_1_ske.json");
    Engine engine;
    Resources::SetRoot(content);
    // This test does not use the fixture, so it sets the root and clears the cache itself, at both
    // ends.
    SkeletonFactory::ClearCache();
    for (int level = 1; level <= 34; ++level) {
        const std::string name = "Lv_" + std::to_string(level);
        ASSERT_NE(SkeletonFactory::LoadSkeletonData(name + "_ske", 0.01f), nullptr) << name;
        ASSERT_NE(SkeletonFactory::LoadTextureAtlas(name + "_tex", 1), nullptr) << name;
        ArmatureDisplay* fish = SkeletonFactory::BuildArmature("Armature", name);
        ASSERT_NE(fish, nullptr) << name;
        EXPECT_TRUE(fish->Play("run")) << name;
        EXPECT_EQ(fish->CurrentPlayTimes(), 0) << name;
        // A null sprite would mean that a slot names a region its atlas does not have.
        for (const SlotPose& s : fish->Slots()) EXPECT_NE(s.sprite, nullptr) << name;
    }
    SkeletonFactory::ClearCache();
    Resources::SetRoot("");
}

}  // namespace
