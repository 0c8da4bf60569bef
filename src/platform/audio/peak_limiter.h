// A peak limiter for the final mix: the mixer sums its voices in floating point, so a chord
// of effects over the music can pass full scale; the limiter turns the whole mix down for as
// long as that lasts, so nothing is clipped. Attack is instant (no sample ever leaves the
// ceiling), release glides back to unity gain.
#pragma once

namespace reef {

class PeakLimiter {
  public:
    // `ceiling`: the largest magnitude let through (0.89 ≈ −1 dBFS); `releaseSeconds`: the
    // time to recover about two thirds of the way back to unity after a peak.
    explicit PeakLimiter(int sampleRate, float ceiling = 0.89f, float releaseSeconds = 0.12f);

    // Limits `frames` frames of `channels` interleaved samples in place; every channel of a
    // frame gets the same gain, so the stereo image stays where it was.
    void Process(float* samples, int frames, int channels);

    float Gain() const { return gain_; }  // the gain applied to the last frame
    float Ceiling() const { return ceiling_; }

  private:
    float ceiling_;
    float release_;  // per-frame step back towards unity, as a fraction of the distance
    float gain_ = 1.0f;
};

}  // namespace reef
