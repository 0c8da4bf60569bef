/*
 * Exercises loading of texts, images, atlases, sounds and data records from a content directory.
 * Helpers build small PNG, WAV and Ogg files byte by byte, the fixture points the loader at a
 * temporary root, and each test writes files there before loading them by a path without
 * extension. The tests pin down that repeated loads share one object, that a missing or refused
 * path gives null and a log entry, and that pixels and long sounds are not held in memory from the
 * start.
 */
#include "platform/services/resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/log.h"
#include "platform/services/temp_dir.h"

namespace reef {
namespace {

using testing::TempDir;

// Writes a w×h PNG whose pixel (x, y) is (x, y, 7, 255).
void WritePng(const std::string& file, int w, int h) {
    // The image library does not create directories, so the parent has to exist before saving.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // An assertion in a helper returns from the helper only, so the calling test goes on and fails
    // at its own checks.
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by pitch, which may be larger than w * 4 because SDL can pad them.
            // In RGBA32 the bytes lie in the order red, green, blue, alpha on any machine.
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // A byte holds 0 to 255, so coordinates repeat in images wider or taller than 256.
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Writes the low byte first, as WAV and Ogg expect: 0x1234 becomes 34 12, whatever the byte order
// of the machine.
void Put16(std::string& b, uint32_t v) { b += char(v & 255), b += char(v >> 8 & 255); }
void Put32(std::string& b, uint32_t v) { Put16(b, v & 0xffff), Put16(b, v >> 16); }

// A PCM WAV of `frames` frames with an extra chunk before "data".
std::string MakeWav(int rate, int channels, int bits, uint32_t frames) {
    // Bytes per frame, that is one sample for every channel: 2 channels of 16 bits give 4.
    const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
    std::string b = "RIFF";
    Put32(b, 0);  // players ignore it; so do we
    b += "WAVEfmt ";
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<uint32_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate) * block);
    Put16(b, block);
    Put16(b, static_cast<uint32_t>(bits));
    b += "LIST";
    // The declared size is 3 and leaves out the pad byte. A reader that does not round odd sizes
    // up to even would look for the next chunk one byte too early and miss the data.
    Put32(b, 3);
    b += "abc";
    b += '\0';  // pad byte of the odd-sized chunk
    b += "data";
    Put32(b, frames * block);
    b.append(frames * block, '\0');
    return b;
}

// One Ogg page (checksum left zero: readers of the length do not need it).
std::string OggPage(uint64_t granule, uint32_t serial, const std::string& payload) {
    std::string b = "OggS";
    b += '\0';
    b += '\0';
    Put32(b, static_cast<uint32_t>(granule));
    Put32(b, static_cast<uint32_t>(granule >> 32));
    Put32(b, serial);
    // Page sequence number and checksum, both left zero.
    Put32(b, 0);
    Put32(b, 0);
    // One segment whose length is the next byte. A segment of 255 bytes would mean that the packet
    // continues, so the payload must stay below that.
    b += char(1);
    b += char(payload.size());
    return b + payload;
}

// The first packet of a Vorbis stream: type 1 and the name, a zero version, then one byte of
// channels and four of sample rate, which are the values the length test relies on.
std::string VorbisHeader(int channels, uint32_t rate) {
    std::string p = "\x01vorbis";
    Put32(p, 0);
    p += char(channels);
    Put32(p, rate);
    p.append(13, '\0');
    return p;
}

class ResourcesTest : public ::testing::Test {
  protected:
    // Several tests store different files under the same path, such as audio/se/click, so a
    // resource remembered from an earlier test's root must not be returned under the new one.
    void SetUp() override { Resources::SetRoot(dir_.Path()); }
    void TearDown() override { Resources::SetRoot(""); }
    TempDir dir_;
    LogCapture log_;
};

// The CSV starts with a UTF-8 byte order mark, which must not appear in the text, or it would
// become part of the first column name. For docs/privacy both a .txt and a .json exist and the
// .txt is taken.
TEST_F(ResourcesTest, LoadsTextByPathTryingTxtCsvJsonInOrder) {
    dir_.Write("config/fish.csv", "\xEF\xBB\xBFid,name\n1,小丑鱼\n");
    dir_.Write("docs/privacy.txt", "policy");
    dir_.Write("docs/privacy.json", "{}");
    auto fish = Resources::LoadText("config/fish");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->name, "fish");
    EXPECT_EQ(fish->text, "id,name\n1,小丑鱼\n");
    EXPECT_EQ(Resources::LoadText("docs/privacy")->text, "policy");
    EXPECT_EQ(Resources::LoadText("config/fish"), fish);  // loaded once, shared
}

TEST_F(ResourcesTest, MissingResourcesYieldNullAndAWarningNamingThePath) {
    EXPECT_EQ(Resources::LoadText("config/nothing"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("ui/nothing"), nullptr);
    EXPECT_EQ(Resources::LoadAtlas("atlas/nothing"), nullptr);
    EXPECT_EQ(Resources::LoadAudio("audio/se/nothing"), nullptr);
    for (const char* p : {"config/nothing", "ui/nothing", "atlas/nothing", "audio/se/nothing"})
        EXPECT_TRUE(log_.Contains(LogLevel::Warning, p)) << p;
    log_.Clear();
    // The quiet mode is for files that may rightly be absent: the result is still null, but
    // nothing is logged at any level.
    EXPECT_EQ(Resources::LoadText("config/quiet", IfMissing::Quiet), nullptr);
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheContentRoot) {
    TempDir outside;
    // The file really exists, so a null result for its absolute path comes from the refusal and
    // not from a missing file.
    outside.Write("secret.txt", "secret");
    const std::string escape =
        "../" + std::filesystem::path(outside.Path()).filename().string() + "/secret";
    // The explicit length of 4 keeps the zero byte inside the last path; built from a plain
    // literal, the string would end at that byte and become "a/".
    for (const std::string& p : {escape, outside.Path() + "/secret", std::string("a/../../b"),
                                 std::string("a//b"), std::string(""), std::string("a/\0b", 4)}) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(Resources::IsSafePath(p));
        EXPECT_EQ(Resources::LoadText(p), nullptr);
    }
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "refused path"));
    EXPECT_TRUE(Resources::IsSafePath("audio/se/click"));
    // Two dots are refused only as a whole path segment; inside a name they are ordinary
    // characters.
    EXPECT_TRUE(Resources::IsSafePath("a..b/c"));
}

TEST_F(ResourcesTest, LoadsAPngAsAWholeSpriteWithImmutableSharedPixels) {
    WritePng(dir_ / "ui/bg_main.png", 3, 2);
    auto s = Resources::LoadSprite("ui/bg_main");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "bg_main");
    EXPECT_EQ(s->rect, (PixelRect{0, 0, 3, 2}));
    EXPECT_EQ(s->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->nativeSize, Vec2(3, 2));
    ASSERT_NE(s->texture, nullptr);
    EXPECT_EQ(s->texture->width, 3);
    EXPECT_EQ(s->texture->height, 2);
    // The size comes from the file's header; the pixels are decoded when first asked for.
    EXPECT_FALSE(s->texture->Decoded());
    // Four bytes per pixel without row padding: 3 * 2 * 4 = 24.
    EXPECT_EQ(s->texture->Pixels().size(), 3u * 2u * 4u);
    // The last pixel of the image. WritePng stored its coordinates in red and green, so swapped
    // axes or a wrong row length would give other values than 2 and 1.
    const uint8_t* p = s->texture->Pixel(2, 1);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{2, 1, 7, 255}));
    // The sprite and the direct texture load share one texture object, so the image is not held
    // twice.
    EXPECT_EQ(Resources::LoadTexture("ui/bg_main"), s->texture);
    // Let go (as the renderer does after uploading), they are decoded again, the same.
    const std::vector<uint8_t> first = s->texture->Pixels();
    s->texture->ReleasePixels();
    EXPECT_FALSE(s->texture->Decoded());
    EXPECT_EQ(s->texture->Pixels(), first);
}

// A texture filled by hand has no file behind it, so releasing must leave its pixels alone. Two
// textures also get different ids.
TEST_F(ResourcesTest, PixelsMadeInCodeAreKeptWhenReleased) {
    Texture t;
    t.width = t.height = 1;
    t.pixels = {1, 2, 3, 4};
    t.ReleasePixels();  // nothing to decode them from again
    EXPECT_EQ(t.Pixels(), (std::vector<uint8_t>{1, 2, 3, 4}));
    Texture u;
    EXPECT_NE(t.id, u.id);
}

TEST_F(ResourcesTest, ABrokenImageBehindAGoodHeaderHasNoPixelsAndWarnsOnce) {
    // A PNG signature and header chunk saying 4 × 4, then garbage.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x04garbage", 32);
    // The string was built with an explicit length because it contains zero bytes; a plain literal
    // would have stopped at the first one.
    dir_.Write("ui/cut.png", bytes);
    auto s = Resources::LoadSprite("ui/cut");
    ASSERT_NE(s, nullptr);
    // The size is known from the header alone, so the sprite loads although its image data cannot
    // be decoded.
    EXPECT_EQ(s->rect, (PixelRect{0, 0, 4, 4}));
    EXPECT_TRUE(s->texture->Pixels().empty());
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "cut.png"));
    // Remembers the count so that the second request can be shown to add no warning.
    const int warned = log_.Count(LogLevel::Warning);
    EXPECT_TRUE(s->texture->Pixels().empty());
    EXPECT_EQ(log_.Count(LogLevel::Warning), warned);  // not tried (nor warned) again
}

// Here not even the header can be read, so there is no size to build a sprite from and the load
// itself fails.
TEST_F(ResourcesTest, UndecodableImageYieldsNull) {
    dir_.Write("ui/broken.png", "not a png at all");
    EXPECT_EQ(Resources::LoadSprite("ui/broken"), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "broken"));
}

// A bad entry costs only itself. The sprite named outside ends at 40 + 32 = 72 in an image 64
// wide, the repeated 0 loses to the first one, and a pivot needs two numbers.
TEST_F(ResourcesTest, LoadsAnAtlasAndSkipsBadEntries) {
    WritePng(dir_ / "atlas/fish_icons.png", 64, 32);
    dir_.Write("atlas/fish_icons.json", R"({
      "image": "fish_icons.png",
      "sprites": [
        {"name": "0", "x": 0, "y": 0, "w": 32, "h": 32},
        {"name": "1", "x": 32, "y": 0, "w": 32, "h": 32, "pivot": [0.25, 0.75], "border": [1, 2, 3, 4]},
        {"name": "outside", "x": 40, "y": 0, "w": 32, "h": 32},
        {"name": "", "x": 0, "y": 0, "w": 1, "h": 1},
        {"name": "0", "x": 1, "y": 1, "w": 1, "h": 1},
        {"name": "badpivot", "x": 0, "y": 0, "w": 1, "h": 1, "pivot": [1]}
      ]})");
    // The image name in the JSON is resolved beside the JSON file: fish_icons.png is found in the
    // atlas directory.
    auto atlas = Resources::LoadAtlas("atlas/fish_icons");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Name(), "fish_icons");
    EXPECT_EQ(atlas->SpriteCount(), 2);
    auto one = atlas->GetSprite("1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->rect, (PixelRect{32, 0, 32, 32}));
    EXPECT_EQ(one->pivot, Vec2(0.25f, 0.75f));
    EXPECT_EQ(one->border, (SpriteBorder{1, 2, 3, 4}));
    EXPECT_EQ(one->nativeSize, Vec2(32, 32));
    // Sprites of an atlas share its one texture and differ in their rectangles.
    EXPECT_EQ(one->texture, atlas->GetTexture());
    EXPECT_EQ(atlas->GetSprite("0")->rect, (PixelRect{0, 0, 32, 32}));  // first of a name wins
    EXPECT_EQ(atlas->GetSprite("outside"), nullptr);
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "outside the image"));
    EXPECT_EQ(Resources::LoadAtlas("atlas/fish_icons"), atlas);
}

// Resource paths are not the only way to name a file: the image entry comes from content and is
// checked as well. From the atlas directory, two steps up already leave the root.
TEST_F(ResourcesTest, AtlasThatNamesAnImageOutsideTheRootIsRefused) {
    dir_.Write("atlas/evil.json", R"({"image": "../../etc/passwd", "sprites": []})");
    EXPECT_EQ(Resources::LoadAtlas("atlas/evil"), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "refused image"));
}

TEST_F(ResourcesTest, ReadsWavLengthFromItsHeader) {
    dir_.Write("audio/se/click.wav", MakeWav(22050, 2, 16, 11025));
    auto clip = Resources::LoadAudio("audio/se/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "click");
    EXPECT_EQ(clip->path, dir_ / "audio/se/click.wav");
    // 11025 frames at 22050 per second last half a second. Bytes divided by the rate would be four
    // times too long, as a frame here has 4 bytes.
    EXPECT_DOUBLE_EQ(clip->length, 0.5);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 22050);
    // A short sound keeps its complete file, header included, and not just the samples.
    EXPECT_EQ(clip->bytes.size(), MakeWav(22050, 2, 16, 11025).size());
}

TEST(AudioInfo, WavCases) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<double> length;
    };
    // The header promises 8000 one-byte frames, a full second. With 4000 bytes removed, the length
    // has to follow what is present: 4000 / 8000 = 0.5.
    std::string cut = MakeWav(8000, 1, 8, 8000);
    cut.resize(cut.size() - 4000);  // data chunk claims more than the file holds
    const Case cases[] = {
        {"mono 8 bit", MakeWav(8000, 1, 8, 4000), 0.5},
        {"stereo 16 bit", MakeWav(44100, 2, 16, 44100 * 3), 3.0},
        {"cut short", cut, 0.5},
        {"not riff", "RIFX" + MakeWav(8000, 1, 8, 10).substr(4), std::nullopt},
        {"no data chunk", MakeWav(8000, 1, 8, 0).substr(0, 36), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto info = ReadWavInfo({reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()});
        // Both sides must agree before the expected length is dereferenced below. In the case
        // without a data chunk, the first 36 bytes hold just the RIFF header and the format chunk.
        ASSERT_EQ(info.has_value(), c.length.has_value());
        if (info) {
            EXPECT_DOUBLE_EQ(info->length, *c.length);
        }
    }
}

// Stream 7 ends at granule 66150, and 66150 / 44100 = 1.5 seconds. The page of stream 9 has the
// higher granule 88200 and would give 2.0 if serial numbers were ignored.
TEST(AudioInfo, OggVorbisLengthIsTheLastGranuleOverTheRate) {
    std::string ogg = OggPage(0, 7, VorbisHeader(2, 44100)) + OggPage(44100, 7, "audio") +
                      OggPage(88200, 9, "other stream") + OggPage(66150, 7, "last");
    auto info = ReadOggInfo({reinterpret_cast<const uint8_t*>(ogg.data()), ogg.size()});
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(info->length, 1.5);
    EXPECT_EQ(info->channels, 2);
    // The right first four bytes are not enough; the rest does not form a page.
    std::string junk = "OggS but not really";
    EXPECT_FALSE(ReadOggInfo({reinterpret_cast<const uint8_t*>(junk.data()), junk.size()}));
}

TEST_F(ResourcesTest, LongSoundsAreNotKeptInMemory) {
    // Mono 16-bit WAVs of silence: a short effect keeps its bytes, music only its file.
    auto wav = [](double seconds) {
        // Two bytes per frame, so half a second at 8000 frames takes 8000 bytes.
        const uint32_t rate = 8000, data = static_cast<uint32_t>(rate * seconds) * 2;
        std::string b;
        auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
        // The comma operator runs its parts from left to right, so the fields land in file order.
        // 36 + data is the file size without the first 8 bytes.
        b += "RIFF", u32(36 + data), b += "WAVEfmt ", u32(16);
        u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
        b += "data", u32(data);
        b.append(data, '\0');
        return b;
    };
    dir_.Write("audio/se/click.wav", wav(0.5));
    // One second over the limit, so the clip counts as long; it keeps its length and path for
    // playback from the file.
    dir_.Write("audio/bgm/bgm0.wav", wav(kStreamedSeconds + 1));
    auto click = Resources::LoadAudio("audio/se/click");
    auto music = Resources::LoadAudio("audio/bgm/bgm0");
    ASSERT_NE(click, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(click->bytes.empty());
    EXPECT_TRUE(music->bytes.empty());
    EXPECT_DOUBLE_EQ(music->length, kStreamedSeconds + 1);
    EXPECT_TRUE(music->path.ends_with("audio/bgm/bgm0.wav"));
}

// Unlike an image without a readable header, a sound without a readable length still loads. Length
// 0 then means unknown, so code that divides by it or waits for it needs care.
TEST_F(ResourcesTest, OggWithoutReadableLengthLoadsWithLengthZeroAndAWarning) {
    dir_.Write("audio/bgm/bgm0.ogg", "OggS garbage");
    auto clip = Resources::LoadAudio("audio/bgm/bgm0");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->length, 0);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "length"));
}

// The struct passes itself to its base as a template argument, and it uses the same field list as
// the JSON records.
struct GameConfig : RecordAsset<GameConfig> {
    int startCoins = 3000;
    std::string title = "none";
    REEF_FIELDS(GameConfig, startCoins, title)
};

TEST_F(ResourcesTest, LoadsDataAssetsOncePerTypeAndPath) {
    dir_.Write("config/GameConfig.json", R"({"startCoins": 10})");
    auto a = Resources::LoadAsset<GameConfig>("config/GameConfig");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->startCoins, 10);
    // The file has no title, so the default stays, as with any lenient record.
    EXPECT_EQ(a->title, "none");
    EXPECT_EQ(a->AssetName(), "GameConfig");
    EXPECT_EQ(Resources::LoadAsset<GameConfig>("config/GameConfig"), a);
    EXPECT_EQ(Resources::LoadAsset<GameConfig>("config/GameConfig_Android", IfMissing::Quiet),
              nullptr);
    // This is valid JSON, but a list cannot fill a record, so the asset is null.
    dir_.Write("config/Broken.json", "[1, 2]");
    EXPECT_EQ(Resources::LoadAsset<GameConfig>("config/Broken"), nullptr);
}

TEST(ResourcesRoot, ComesFromSetRootThenTheEnvironmentThenBesideTheExecutable) {
    const char* old = std::getenv("FM_CONTENT_DIR");
    // Copied before the variable is changed, because the pointer from getenv may not remain
    // usable.
    std::string saved = old ? old : "";
    unsetenv("FM_CONTENT_DIR");
    // The link /proc/self/exe leads to the running program on Linux. The default root is the
    // content directory next to the program's own directory: /x/bin/test gives /x/content.
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(Resources::DefaultRoot(),
              (std::filesystem::path(exe).parent_path().parent_path() / "content").string());
    setenv("FM_CONTENT_DIR", "/srv/content", 1);
    EXPECT_EQ(Resources::Root(), "/srv/content");
    Resources::SetRoot("/given");
    // The variable is still set at this point, so this shows that an explicit root takes
    // precedence over it.
    EXPECT_EQ(Resources::Root(), "/given");
    Resources::SetRoot("");
    if (old)
        setenv("FM_CONTENT_DIR", saved.c_str(), 1);
    else
        unsetenv("FM_CONTENT_DIR");
}

}  // namespace
}  // namespace reef
