// Tiny additive synthesiser for the game's generated sounds: a mono float buffer and a
// handful of note shapes that add themselves into it.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A mono sound under construction. When `wrap` is set, anything written past the end
// lands at the start again, which is how the music loop stays seamless.
struct Buffer {
    std::vector<float> samples;
    bool wrap = false;

    explicit Buffer(double seconds, bool wrapAround = false);
    void Add(long index, double value);
    int Length() const { return static_cast<int>(samples.size()); }
};

// Deterministic white noise in [-1, 1] (fixed seed per generator).
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double Next();

  private:
    uint32_t state_;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

// Attack-decay envelope: linear rise over `attack`, exponential fall with time constant
// `decay`, and a short cosine release at `length` so nothing ends in a click.
double Envelope(double t, double attack, double decay, double length);

// Timbres: each adds one note of the given start, length (s), pitch and loudness.
void AddBell(Buffer& b, double start, double length, double hz, double gain);
void AddPluck(Buffer& b, double start, double length, double hz, double gain);
void AddPad(Buffer& b, double start, double length, double hz, double gain);
void AddBass(Buffer& b, double start, double length, double hz, double gain);

// A sine whose pitch glides exponentially from hz0 to hz1 (bubbles, pops, whooshes).
void AddGlide(Buffer& b, double start, double length, double hz0, double hz1, double gain,
              double attack = 0.003);

// Band-limited noise burst: two-pole low-pass at `lowHz`, then high-passed at `highPassHz`.
void AddNoise(Buffer& b, Noise& noise, double start, double length, double lowHz, double highPassHz,
              double gain, double attack = 0.002);

// Scales the buffer so its loudest sample has magnitude `peak`; fades the last few
// milliseconds to silence unless the buffer loops.
void Normalize(Buffer& b, double peak);

}  // namespace soundgen
