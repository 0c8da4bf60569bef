// The check scene rendered headless must match the committed reference picture.
// REEF_UPDATE_REFERENCE=1 writes a new reference instead (look at it before committing).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/app_main.h"
#include "platform/services/resources.h"

using namespace reef;

namespace {

// An environment value wins over the path compiled in, so a built test can run against a source
// tree elsewhere. A variable that is set but empty counts as set.
std::string SourceDir() {
    const char* d = std::getenv("FM_SOURCE_DIR");
    return d ? d : FM_TEST_SOURCE_DIR;
}

// The picture as RGBA rows; empty when it cannot be read.
std::vector<uint8_t> ReadRgba(const std::string& file, int& w, int& h) {
    // The sizes are written only on success, so a caller that starts them at 0 still sees 0 when
    // the picture cannot be read.
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return {};
    // This format has the bytes in the order R, G, B, A on every host, so two pictures can be
    // compared byte by byte whatever format their files had.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return {};
    w = c->w, h = c->h;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // Rows are copied one at a time because a surface's pitch may be larger than its width times
    // 4; the result has no padding.
    for (int y = 0; y < h; ++y)
        std::memcpy(px.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<uint8_t*>(c->pixels) + y * c->pitch, w * 4);
    SDL_FreeSurface(c);
    return px;
}

int RunApp(std::vector<std::string> args) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which is a copy of its own and is not resized
    // after this, so they hold until AppMain returns.
    for (auto& a : args) argv.push_back(a.data());
    return AppMain(static_cast<int>(argv.size()), argv.data());
}

TEST(Screenshot, CheckSceneMatchesTheReference) {
    auto tmp = std::filesystem::temp_directory_path() / ("reef-shot-" + std::to_string(getpid()));
    std::filesystem::create_directories(tmp);
    const std::string shot = (tmp / "check_scene.png").string();
    // The seed and the clock are fixed so that runs can be compared with one stored picture, and
    // the data directory lies under a path with the process id, apart from other runs.
    int rc = RunApp({"fishmerge", "--headless", "--scene", kCheckSceneName, "--data-dir",
                     (tmp / "data").string(), "--content", Resources::DefaultRoot(), "--seed", "1",
                     "--clock", "2021-09-05 20:38:16", "--screenshot", shot});
    ASSERT_EQ(rc, 0);

    const std::string ref = SourceDir() + "/tests/platform/render/reference/check_scene.png";
    // Any value counts, even 0. The run then ends as skipped, without comparing anything.
    if (std::getenv("REEF_UPDATE_REFERENCE")) {
        std::filesystem::copy_file(shot, ref, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference written to " << ref;
    }
    int w = 0, h = 0, rw = 0, rh = 0;
    auto got = ReadRgba(shot, w, h);
    auto want = ReadRgba(ref, rw, rh);
    ASSERT_FALSE(want.empty()) << "no reference picture at " << ref;
    // If the new picture could not be read, w is still 0 and the test stops here, before the loops
    // index the pixels or the averages divide by the size.
    ASSERT_EQ(w, rw);
    ASSERT_EQ(h, rh);

    // Mean absolute difference per channel, and the share of pixels off by more than 40 in
    // some channel; where they are is reported as a box and a difference picture.
    double sum = 0;
    long off = 0;
    // The box starts inside out, so the first differing pixel sets all four sides.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    std::vector<uint8_t> diff(got.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = (static_cast<size_t>(y) * w + x) * 4;
            int worst = 0;
            for (int c = 0; c < 4; ++c) {
                // The bytes are promoted to int before the subtraction, so a negative difference
                // survives until abs.
                int d = std::abs(got[i + c] - want[i + c]);
                sum += d;
                worst = std::max(worst, d);
            }
            // Differences are brightened to be visible: 10 becomes 40, and 64 or more is full
            // white. Alpha is set to 255 below, so the picture is opaque.
            diff[i] = diff[i + 1] = diff[i + 2] = static_cast<uint8_t>(std::min(255, worst * 4));
            diff[i + 3] = 255;
            if (worst > 40) {
                ++off;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
            }
        }
    const double mean = sum / (static_cast<double>(w) * h * 4);
    const double share = static_cast<double>(off) / (static_cast<double>(w) * h);
    std::string where;
    if (off) {
        // The surface only borrows the memory of diff, which must outlive it; freeing the surface
        // leaves the vector alone.
        SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(diff.data(), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        const std::string dfile = (tmp / "diff.png").string();
        IMG_SavePNG(d, dfile.c_str());
        SDL_FreeSurface(d);
        where = "differing pixels lie in x " + std::to_string(x0) + "…" + std::to_string(x1) +
                ", y " + std::to_string(y0) + "…" + std::to_string(y1) +
                " (from the top); picture " + shot + ", difference " + dfile;
    }
    // The mean catches a faint change everywhere, the share a strong one in a small place. A shift
    // of 2 in the three colours with equal alpha gives 6 / 4 = 1.5, which just passes.
    EXPECT_LE(mean, 1.5) << where;
    EXPECT_LE(share, 0.005) << where;
    // After a failure the directory stays, because the message names the pictures in it.
    if (!HasFailure()) std::filesystem::remove_all(tmp);
}

}  // namespace
