/*
 * Plays a sprite sequence in a fresh engine for each case and checks the frame, the playing state
 * and the sprite that the Image on the same node shows.
 */
#include "platform/ui/sprite_sequence.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/services/sprite.h"
#include "platform/ui/image.h"

using namespace reef;

TEST(SpriteSequence, PlaysOnceOrLoopsAtItsRate) {
    struct Case {
        bool loop;
        double seconds;  // after Play, at 4 frames per second over 3 sprites
        int frame;
        bool playing;
    };
    // The frame is the whole part of seconds * 4: 0.55 s gives 2.2, so frame 2. A looping sequence
    // wraps at 3, so 1.3 s gives 5 and shows frame 2; a single run stops and holds frame 2.
    const Case cases[] = {
        {false, 0.0, 0, true}, {false, 0.3, 1, true}, {false, 0.55, 2, true}, {false, 2.0, 2, false},
        {true, 0.55, 2, true}, {true, 0.8, 0, true},  {true, 1.3, 2, true},
    };
    for (const Case& c : cases) {
        Engine engine;
        Node* n = Node::Create("flash");
        auto* image = n->AddComponent<Image>();
        auto* seq = n->AddComponent<SpriteSequence>();
        for (int i = 0; i < 3; ++i) seq->sprites.push_back(std::make_shared<Sprite>());
        seq->framesPerSecond = 4;
        seq->loop = c.loop;
        engine.RunFrames(3);
        EXPECT_EQ(image->GetSprite(), nullptr) << "nothing shows before it is played";
        seq->Play();
        engine.RunSeconds(c.seconds);
        SCOPED_TRACE(testing::Message() << (c.loop ? "loop " : "once ") << c.seconds);
        EXPECT_EQ(seq->Frame(), c.frame);
        EXPECT_EQ(seq->IsPlaying(), c.playing);
        EXPECT_EQ(image->GetSprite(), seq->sprites[c.frame]);
    }
    Engine engine;
    auto* empty = Node::Create("empty")->AddComponent<SpriteSequence>();
    // With no sprites there is no frame to show, so Play does not start.
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());
}
