/*
 * Scales each frame of the mix by one shared gain, which first recovers a little towards 1 and is
 * then cut if the frame's peak would still pass the ceiling.
 */
#include "platform/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace reef {

PeakLimiter::PeakLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling),
      release_(1.0f - std::exp(-1.0f / (std::max(1, sampleRate) * std::max(1e-4f, releaseSeconds)))) {}

void PeakLimiter::Process(float* samples, int frames, int channels) {
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<long>(f) * channels;
        float peak = 0;
        for (int c = 0; c < channels; ++c) {
            // A broken voice must not poison the whole mix (and the gain with it).
            if (!std::isfinite(frame[c])) frame[c] = 0;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        gain_ += (1.0f - gain_) * release_;
        // At gain 1 and ceiling 0.89, a peak of 1.78 drops the gain to 0.5.
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        for (int c = 0; c < channels; ++c) frame[c] *= gain_;
    }
}

}  // namespace reef
