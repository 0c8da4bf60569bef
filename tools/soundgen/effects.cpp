#include "effects.h"

namespace soundgen {

namespace {

// A soft, rounded tap for buttons.
Buffer Click() {
    Buffer b(0.12);
    AddGlide(b, 0, 0.07, 1500, 700, 0.8, 0.001);
    AddGlide(b, 0.004, 0.1, 3000, 2200, 0.15, 0.001);
    return b;
}

// Two bright coin dings.
Buffer Buy() {
    Buffer b(0.5);
    AddBell(b, 0.0, 0.22, NoteHz(83), 0.55);
    AddBell(b, 0.08, 0.42, NoteHz(88), 0.65);
    return b;
}

// A bubbly pop followed by a rising sparkle arpeggio.
Buffer Mix() {
    Buffer b(0.7);
    AddGlide(b, 0, 0.12, 220, 880, 0.7, 0.002);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        AddBell(b, 0.07 + i * 0.06, 0.7 - 0.07 - i * 0.06, NoteHz(notes[i]), 0.35);
    return b;
}

// A falling "poof": downward glide over a soft air burst.
Buffer Delete() {
    Buffer b(0.38);
    Noise n(0xde1e7e01u);
    AddGlide(b, 0, 0.3, 700, 160, 0.6, 0.003);
    AddNoise(b, n, 0, 0.3, 2500, 300, 0.5, 0.01);
    return b;
}

// A light plop as something settles.
Buffer Drop() {
    Buffer b(0.16);
    AddGlide(b, 0, 0.14, 380, 130, 0.9, 0.002);
    return b;
}

// Water: a splash with a few bubbles rising after it.
Buffer Splash(uint32_t seed, double length, bool intoWater) {
    Buffer b(length);
    Noise n(seed);
    AddNoise(b, n, 0, length * 0.6, intoWater ? 3500 : 6000, 400, 0.7, 0.004);
    const double bubbles[][3] = {{0.05, 500, 1300},
                                 {0.11, 650, 1600},
                                 {0.18, 420, 1200},
                                 {0.24, 800, 1900},
                                 {0.3, 560, 1500}};
    for (const auto& bub : bubbles) {
        if (bub[0] + 0.06 > length) break;
        AddGlide(b, bub[0], 0.06, bub[1], bub[2], intoWater ? 0.35 : 0.22);
    }
    if (!intoWater) AddGlide(b, 0, length * 0.8, 300, 900, 0.25, 0.02);
    return b;
}

// Coins tinkling towards the counter.
Buffer Jump() {
    Buffer b(0.55);
    const int notes[] = {91, 96, 93, 98, 95};
    for (int i = 0; i < 5; ++i) AddBell(b, i * 0.055, 0.55 - i * 0.055, NoteHz(notes[i]), 0.3);
    return b;
}

// "Cha-ching": shimmer plus two bright bells a fourth apart.
Buffer Money() {
    Buffer b(0.65);
    Noise n(0x30e7e501u);
    AddNoise(b, n, 0, 0.12, 12000, 5000, 0.35, 0.002);
    AddBell(b, 0.05, 0.6, NoteHz(91), 0.5);
    AddBell(b, 0.14, 0.51, NoteHz(96), 0.6);
    return b;
}

// Chest opening: a low thump and a little fanfare with sparkle on top.
Buffer OpenBox() {
    Buffer b(0.95);
    Noise n(0xb0c5e901u);
    AddGlide(b, 0, 0.18, 160, 70, 0.6, 0.002);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) AddPluck(b, 0.08 + i * 0.08, 0.5, NoteHz(notes[i]), 0.35);
    AddBell(b, 0.4, 0.55, NoteHz(96), 0.3);
    AddBell(b, 0.48, 0.47, NoteHz(100), 0.22);
    AddNoise(b, n, 0.38, 0.5, 14000, 7000, 0.12, 0.02);
    return b;
}

}  // namespace

std::vector<Effect> BuildEffects() {
    std::vector<Effect> out;
    out.push_back({"click", Click()});
    out.push_back({"buy", Buy()});
    out.push_back({"mix", Mix()});
    out.push_back({"delete", Delete()});
    out.push_back({"drop", Drop()});
    out.push_back({"inPoor", Splash(0x1a900001u, 0.45, true)});
    out.push_back({"outPool", Splash(0x0a7b0001u, 0.42, false)});
    out.push_back({"jump", Jump()});
    out.push_back({"money", Money()});
    out.push_back({"openBox", OpenBox()});
    // −4.4 dBFS: an effect over the music's peak (−7 dBFS) stays near full scale, so the
    // mix's limiter only acts on chords of effects.
    for (Effect& e : out) Normalize(e.sound, 0.6);
    return out;
}

}  // namespace soundgen
