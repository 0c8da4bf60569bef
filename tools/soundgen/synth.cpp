/*
 * Sums notes sample by sample into a mono buffer, so overlapping sounds mix by plain addition. The
 * note functions shape oscillators or filtered noise with a loudness curve and hand each value to
 * Buffer::Add, which alone decides whether a position wraps, lands or is dropped. Intermediate
 * sums may exceed 1.0. Normalize therefore belongs after the last note, since it derives its scale
 * from the finished mix.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Buffer::Buffer(double seconds, bool wrapAround)
    : samples(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), wrap(wrapAround) {}

void Buffer::Add(long index, double value) {
    const long n = static_cast<long>(samples.size());
    // The second modulo keeps negative positions in range, as % takes the sign of the dividend:
    // with n = 100, -3 becomes 97.
    if (wrap) index = ((index % n) + n) % n;
    if (index >= 0 && index < n) samples[index] += static_cast<float>(value);
}

// Unsigned overflow supplies the modulus. Dropping the weak low 8 bits leaves 24, so dividing by
// 2^23 gives 0 up to just under 2, then -1 up to just under 1.
double Noise::Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
}

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double Envelope(double t, double attack, double decay, double length) {
    if (t < 0 || t >= length) return 0.0;
    double e = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    // Short notes release over their last quarter: 0.06 s gives 0.015 s, not 0.02.
    const double release = std::min(0.02, length * 0.25);
    if (t > length - release) e *= 0.5 + 0.5 * std::cos(kPi * (t - (length - release)) / release);
    return e;
}

namespace {

// Adds `length` seconds from `start`, sample value = f(t) for t in seconds.
template <class F>
void Render(Buffer& b, double start, double length, F f) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    for (long i = 0; i < count; ++i) b.Add(first + i, f(static_cast<double>(i) / kRate));
}

}  // namespace

void AddBell(Buffer& b, double start, double length, double hz, double gain) {
    Render(b, start, length, [=](double t) {
        // The overtones are not whole multiples of hz, which sounds metallic; their faster decay
        // leaves a nearly pure tone ringing.
        const double e = Envelope(t, 0.004, 0.28, length);
        const double e2 = Envelope(t, 0.002, 0.07, length);
        return gain *
               (e * std::sin(2 * kPi * hz * t) + 0.35 * e2 * std::sin(2 * kPi * hz * 2.76 * t) +
                0.12 * e2 * std::sin(2 * kPi * hz * 5.4 * t));
    });
}

void AddPluck(Buffer& b, double start, double length, double hz, double gain) {
    Render(b, start, length, [=](double t) {
        const double e = Envelope(t, 0.005, 0.16, length);
        const double p = 2 * kPi * hz * t;
        return gain * e *
               (std::sin(p) + 0.3 * std::sin(2 * p) * std::exp(-t / 0.05) + 0.1 * std::sin(3 * p));
    });
}

void AddPad(Buffer& b, double start, double length, double hz, double gain) {
    Render(b, start, length, [=](double t) {
        // The 30% caps keep the fade-in and fade-out from overlapping on short notes.
        const double attack = std::min(0.25, length * 0.3);
        double e = t < attack ? t / attack : 1.0;
        const double tail = std::min(0.3, length * 0.3);
        if (t > length - tail) e *= (length - t) / tail;
        // Two sines detuned by 0.3% each way beat slowly, about 2.6 times a second at 440 Hz.
        const double v = std::sin(2 * kPi * hz * 1.003 * t) + std::sin(2 * kPi * hz * 0.997 * t) +
                         0.25 * std::sin(2 * kPi * hz * 2 * t);
        return gain * e * v * 0.45;
    });
}

void AddBass(Buffer& b, double start, double length, double hz, double gain) {
    Render(b, start, length, [=](double t) {
        const double e = Envelope(t, 0.008, 0.35, length);
        const double p = 2 * kPi * hz * t;
        return gain * e * (std::sin(p) + 0.2 * std::sin(2 * p) + 0.05 * std::sin(3 * p));
    });
}

void AddGlide(Buffer& b, double start, double length, double hz0, double hz1, double gain,
              double attack) {
    double phase = 0;
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = hz0 * std::pow(hz1 / hz0, t / length);
        // Phase is accumulated because the pitch changes; sin(2 * pi * hz * t) would run off the
        // intended glide. From 220 to 880 Hz, the midpoint is 440.
        phase += 2 * kPi * hz / kRate;
        b.Add(first + i, gain * Envelope(t, attack, length * 0.45, length) * std::sin(phase));
    }
}

void AddNoise(Buffer& b, Noise& noise, double start, double length, double lowHz, double highPassHz,
              double gain, double attack) {
    const double a = 1.0 - std::exp(-2 * kPi * lowHz / kRate);
    const double h = 1.0 - std::exp(-2 * kPi * highPassHz / kRate);
    double lp1 = 0, lp = 0, hp = 0;
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = noise.Next();
        lp1 += a * (x - lp1);  // two poles: a softer hiss than plain white noise
        lp += a * (lp1 - lp);
        // hp is a low-pass that follows the slow part of lp; subtracting it below leaves the band
        // above highPassHz.
        hp += h * (lp - hp);
        b.Add(first + i, gain * Envelope(t, attack, length * 0.35, length) * (lp - hp) * 3.0);
    }
}

void Normalize(Buffer& b, double peak) {
    float top = 0;
    for (float s : b.samples) top = std::max(top, std::fabs(s));
    // A silent buffer has no peak to divide by.
    if (top <= 0) return;
    const float k = static_cast<float>(peak / top);
    for (float& s : b.samples) s *= k;
    if (b.wrap) return;
    // At most 220 samples, about 5 ms, with the last one becoming exactly 0. A looping buffer
    // skips this, as the fade would leave a dip at the seam.
    const int fade = std::min(b.Length(), kRate / 200);
    for (int i = 0; i < fade; ++i) b.samples[b.Length() - 1 - i] *= static_cast<float>(i) / fade;
}

}  // namespace soundgen
