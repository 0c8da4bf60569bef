// Generated sounds: valid 16-bit PCM WAV at 44.1 kHz, sensible lengths, not silent, and a
// music loop whose end meets its start.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/content_files.h"

namespace {

// Holds one decoded file. With several channels the samples are interleaved, so the vector counts
// every channel's values.
struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;
    // 88200 samples in two channels at 44100 last 1 second. A rate still at 0 gives 0 instead of a
    // division by zero.
    double Seconds() const { return rate ? double(samples.size()) / channels / rate : 0; }
};

// Reads n bytes, at most four, lowest byte first: 0x44 0xAC becomes 0xAC44 = 44100. The cast to
// uint8_t stops bytes from 0x80 up being sign-extended. The caller makes sure that at + n stays
// inside b.
uint32_t Le(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

// Parses RIFF/WAVE with "fmt " and "data" chunks; false when the file is malformed.
bool ReadWav(const std::filesystem::path& path, Wav& w) {
    const std::string b = content_test::ReadFile(path);
    // compare returns 0 on a match, so any non-zero result means a wrong tag.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE")) return false;
    // The stored size leaves out the first 8 bytes; a cut-off file or trailing bytes break the
    // equality.
    if (Le(b, 4, 4) + 8 != b.size()) return false;
    bool fmt = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = Le(b, at + 4, 4);
        // Checked before the chunk is used, so the sample loop cannot run past the end of the
        // file.
        if (at + 8 + size > b.size()) return false;
        if (id == "fmt ") {
            w.format = Le(b, at + 8, 2);
            w.channels = Le(b, at + 10, 2);
            w.rate = Le(b, at + 12, 4);
            w.bits = Le(b, at + 22, 2);
            fmt = true;
        } else if (id == "data" && fmt) {
            // Two bytes make a sample whatever the bits field says; the clip test checks that it
            // is 16.
            w.samples.resize(size / 2);
            for (size_t i = 0; i < w.samples.size(); ++i)
                w.samples[i] = static_cast<int16_t>(Le(b, at + 8 + 2 * i, 2));
            return true;
        }
        // Chunks start at even offsets, so an odd size is followed by one padding byte: size 5
        // advances 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return false;
}

int Peak(const Wav& w) {
    int p = 0;
    // Widened to int first because the magnitude of -32768 does not fit in 16 bits. No samples
    // give a peak of 0.
    for (int16_t s : w.samples) p = std::max(p, std::abs(int(s)));
    return p;
}

TEST(Sounds, EveryClipIsAValidPleasantLengthWav) {
    const struct {
        const char* path;
        double minSeconds, maxSeconds;
    } cases[] = {
        {"audio/bgm/bgm0.wav", 20, 30},   {"audio/se/click.wav", 0.1, 1},
        {"audio/se/buy.wav", 0.1, 1},     {"audio/se/mix.wav", 0.1, 1},
        {"audio/se/delete.wav", 0.1, 1},  {"audio/se/drop.wav", 0.1, 1},
        {"audio/se/inPoor.wav", 0.1, 1},  {"audio/se/outPool.wav", 0.1, 1},
        {"audio/se/jump.wav", 0.1, 1},    {"audio/se/money.wav", 0.1, 1},
        {"audio/se/openBox.wav", 0.1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Wav w;
        ASSERT_TRUE(ReadWav(content_test::ContentDir() / c.path, w));
        EXPECT_EQ(w.format, 1) << "PCM";
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_GE(w.channels, 1);
        EXPECT_GE(w.Seconds(), c.minSeconds);
        EXPECT_LE(w.Seconds(), c.maxSeconds);
        EXPECT_GT(Peak(w), 3000) << "audible";
        // Rejects a peak of 32767 or 32768, so a sample at either end of the range counts as
        // clipped.
        EXPECT_LT(Peak(w), 32767) << "no clipping";
    }
}

TEST(Sounds, EffectsStartAndEndInSilence) {
    for (const char* name : {"click", "buy", "mix", "delete", "drop", "inPoor", "outPool", "jump",
                             "money", "openBox"}) {
        Wav w;
        ASSERT_TRUE(
            ReadWav(content_test::ContentDir() / "audio/se" / (std::string(name) + ".wav"), w));
        // 300 is under one percent of full scale.
        EXPECT_LT(std::abs(int(w.samples.front())), 300) << name << " starts with a click";
        EXPECT_LT(std::abs(int(w.samples.back())), 300) << name << " ends with a click";
    }
}

TEST(Sounds, MusicLoopsWithoutASeam) {
    Wav w;
    ASSERT_TRUE(ReadWav(content_test::ContentDir() / "audio/bgm/bgm0.wav", w));
    ASSERT_GT(w.samples.size(), 4u);
    // The jump across the loop point is no larger than the biggest step inside the tune.
    int biggest = 0;
    for (size_t i = 1; i < w.samples.size(); ++i)
        biggest = std::max(biggest, std::abs(w.samples[i] - w.samples[i - 1]));
    // Only a quarter of the biggest step is allowed: if that is 2000, the seam may be at most 500.
    EXPECT_LE(std::abs(w.samples.back() - w.samples.front()), biggest / 4);
}

}  // namespace
