#include "music.h"

#include <array>
#include <vector>

namespace soundgen {

namespace {

constexpr int kStepSamples = 4900;  // one 16th note: 135 BPM
constexpr int kBars = 16;
constexpr double kStep = static_cast<double>(kStepSamples) / kRate;

// One melody note: position and length in 16ths within its bar, MIDI pitch.
struct Note {
    int pos, len, midi;
};

// Chord of each bar: three pad notes and a bass root.
struct Chord {
    std::array<int, 3> pad;
    int bass;
};

const Chord kC = {{60, 64, 67}, 36}, kAm = {{57, 60, 64}, 45}, kF = {{57, 60, 65}, 41},
            kG = {{55, 59, 62}, 43}, kEm = {{55, 59, 64}, 40}, kG7 = {{55, 59, 65}, 43};

const std::array<Chord, kBars> kChords = {kC, kAm, kF,  kG,  kC, kAm, kF, kG,
                                          kF, kG,  kEm, kAm, kF, kG,  kC, kG7};

// A light pentatonic tune; the last bar climbs down into the first.
const std::array<std::vector<Note>, kBars> kMelody = {{
    {{0, 2, 76}, {2, 2, 79}, {4, 2, 81}, {6, 2, 79}, {8, 4, 76}, {12, 4, 72}},
    {{0, 2, 72}, {2, 2, 76}, {4, 4, 81}, {8, 2, 79}, {10, 2, 76}, {12, 4, 74}},
    {{0, 3, 81}, {3, 1, 79}, {4, 2, 77}, {6, 2, 81}, {8, 4, 84}, {12, 4, 81}},
    {{0, 2, 79}, {2, 2, 81}, {4, 2, 79}, {6, 2, 74}, {8, 6, 74}},
    {{0, 2, 76}, {2, 2, 79}, {4, 4, 84}, {8, 2, 81}, {10, 2, 79}, {12, 4, 76}},
    {{0, 2, 81}, {2, 2, 79}, {4, 2, 76}, {6, 2, 72}, {8, 4, 76}, {12, 4, 69}},
    {{0, 2, 77}, {2, 2, 81}, {4, 2, 84}, {6, 2, 81}, {8, 2, 79}, {10, 2, 77}, {12, 4, 76}},
    {{0, 4, 74}, {4, 4, 79}, {8, 8, 74}},
    {{0, 4, 81}, {4, 2, 84}, {6, 2, 81}, {8, 4, 79}, {12, 4, 77}},
    {{0, 4, 79}, {4, 2, 86}, {6, 2, 83}, {8, 8, 79}},
    {{0, 2, 76}, {2, 2, 79}, {4, 4, 83}, {8, 2, 79}, {10, 2, 76}, {12, 4, 74}},
    {{0, 4, 72}, {4, 2, 76}, {6, 2, 81}, {8, 8, 81}},
    {{0, 2, 77}, {2, 2, 79}, {4, 4, 81}, {8, 4, 84}, {12, 4, 81}},
    {{0, 2, 83}, {2, 2, 81}, {4, 4, 79}, {8, 4, 74}, {12, 4, 79}},
    {{0, 4, 76}, {4, 2, 74}, {6, 2, 72}, {8, 4, 76}, {12, 4, 79}},
    {{0, 2, 79}, {2, 2, 81}, {4, 2, 79}, {6, 2, 77}, {8, 4, 74}, {12, 4, 71}},
}};

}  // namespace

Buffer BuildMusic() {
    Buffer b(static_cast<double>(kBars * 16 * kStepSamples) / kRate, true);
    Noise noise(0x5eed0001u);
    for (int bar = 0; bar < kBars; ++bar) {
        const double t0 = bar * 16 * kStep;
        const Chord& c = kChords[bar];
        for (int n : c.pad) AddPad(b, t0, 16 * kStep + 0.2, NoteHz(n), 0.045);
        // Bass: root on beats 1 and 3, fifth on the "and" of 2 and 4.
        AddBass(b, t0, 4 * kStep, NoteHz(c.bass), 0.30);
        AddBass(b, t0 + 6 * kStep, 2 * kStep, NoteHz(c.bass + 7), 0.18);
        AddBass(b, t0 + 8 * kStep, 4 * kStep, NoteHz(c.bass), 0.26);
        AddBass(b, t0 + 14 * kStep, 2 * kStep, NoteHz(c.bass + 7), 0.18);
        // Arpeggio of the chord in 8ths, an octave up, soft.
        for (int i = 0; i < 8; ++i) {
            const int n = c.pad[(i % 4 == 3) ? 1 : i % 4 % 3] + 12;
            AddPluck(b, t0 + i * 2 * kStep, 2.2 * kStep, NoteHz(n), 0.05);
        }
        // Melody on a bell, with a quiet echo one dotted 8th later.
        for (const Note& note : kMelody[bar]) {
            const double start = t0 + note.pos * kStep;
            const double len = note.len * kStep + 0.35;
            AddBell(b, start, len, NoteHz(note.midi), 0.20);
            AddBell(b, start + 3 * kStep, len, NoteHz(note.midi), 0.06);
        }
        // Percussion: soft kick on 1 and 3, shaker on every 8th off-beat.
        for (int beat = 0; beat < 4; beat += 2)
            AddGlide(b, t0 + beat * 4 * kStep, 0.16, 140, 48, 0.35, 0.002);
        for (int i = 0; i < 8; ++i)
            AddNoise(b, noise, t0 + (i * 2 + 1) * kStep, 0.06, 9000, 4000, i % 2 ? 0.07 : 0.04,
                     0.004);
    }
    Normalize(b, 0.45);  // under the effects, with room for them (see effects.cpp)
    return b;
}

}  // namespace soundgen
