/*
 * Holds the look of every fish as one constant table and hands out rows by level. A row's position
 * is its level, so inserting, removing or swapping rows changes which fish a level shows. Values
 * are matched to fields by position, in the order of the column header, and the short aliases for
 * the tail, dorsal and pattern enums keep the rows narrow. Extras are flags joined with |, and 0
 * means none. Callers reach the table through a single lookup that clamps the level, and
 * DrawFishInBox passes the row it gets on to PaintFish for both measuring and painting.
 */
#include "fish_style.h"

#include <array>

namespace artgen {

namespace {

using T = Tail;
using D = Dorsal;
using P = Pattern;

// clang-format off
const std::array<FishStyle, kFishLevels> kStyles = {{
    // height nose hump tail  tail      dorsal     pattern     n  top       belly     fin       mark      eye   extras                                   glow
    {0.70, 0.10, 0.55, 0.9, T::Round,  D::Small,  P::None,    0, 0x7fd3ff, 0xe9fbff, 0x56b6f0, 0xffffff, 0.50, kBlush,                                  0xffffff}, // 小鱼苗
    {0.46, 0.35, 0.55, 1.6, T::Veil,   D::Small,  P::Spots,   5, 0x9adfd0, 0xf1fff9, 0xff8a3d, 0xffd24a, 0.46, kBlush,                                  0xffffff}, // 孔雀鱼
    {0.58, 0.25, 0.55, 1.0, T::Round,  D::Small,  P::Bands,   3, 0xff8a1f, 0xffc27a, 0xff7a10, 0xffffff, 0.44, kBlush,                                  0xffffff}, // 小丑鱼
    {0.66, 0.35, 0.50, 1.0, T::Fork,   D::Tall,   P::Stripes, 1, 0x2f6fe8, 0x6aacff, 0xffd33d, 0x122a66, 0.40, 0,                                       0xffffff}, // 蓝吊鱼
    {0.78, 0.15, 0.55, 1.5, T::Veil,   D::Tall,   P::Scales,  0, 0xff5b3a, 0xffd0a0, 0xff8a6a, 0xe03a20, 0.42, kBlush,                                  0xffffff}, // 红金鱼
    {1.00, 0.40, 0.55, 1.0, T::Fork,   D::Sail,   P::Bands,   3, 0xdfe8f3, 0xffffff, 0xc3d3ea, 0x3a4660, 0.36, 0,                                       0xffffff}, // 神仙鱼
    {0.86, 0.10, 0.50, 0.8, T::Round,  D::Small,  P::Spots,   7, 0xffd84a, 0xfff6c8, 0xf2b630, 0xa0702a, 0.40, kSpikes | kBlush,                        0xffffff}, // 河豚
    {0.36, 0.40, 0.50, 1.0, T::Fork,   D::Small,  P::Stripes, 4, 0xe8eef8, 0xffffff, 0xb8c8ea, 0x2a4d9a, 0.42, 0,                                       0xffffff}, // 斑马鱼
    {0.92, 0.55, 0.50, 0.9, T::Round,  D::Tall,   P::Ocellus, 1, 0xffe14a, 0xfffbe8, 0xffc21a, 0x2a2a2a, 0.36, 0,                                       0xffffff}, // 蝴蝶鱼
    {0.56, 0.20, 0.50, 1.0, T::Fork,   D::Tall,   P::Scales,  0, 0x2ec4b6, 0xb8f5d0, 0xff7ab8, 0x1a8f86, 0.36, 0,                                       0xffffff}, // 鹦鹉鱼
    {0.56, 0.25, 0.55, 1.0, T::Fork,   D::Small,  P::Spots,   6, 0x27335e, 0x4c6496, 0x3c4c80, 0x7ff7ff, 0.50, kLure,                                   0xfff27a}, // 灯笼鱼
    {0.56, 0.40, 0.55, 1.0, T::Round,  D::Spiky,  P::Bands,   6, 0xd9452b, 0xffe1c8, 0xf07a5a, 0xfff3e8, 0.34, 0,                                       0xffffff}, // 狮子鱼
    {0.38, 0.55, 0.50, 1.3, T::Fork,   D::Small,  P::None,    0, 0x3a8be0, 0xe6f0ff, 0x9fd6ff, 0xffffff, 0.40, kWings,                                  0xffffff}, // 飞鱼
    {0.46, 0.30, 0.50, 1.3, T::Veil,   D::Tall,   P::Patches, 4, 0xfff8f0, 0xffffff, 0xffd6c0, 0xe8382e, 0.34, kWhiskers,                               0xffffff}, // 锦鲤
    {0.58, 0.25, 0.50, 1.0, T::Round,  D::Spiky,  P::Spots,  16, 0x8a6a45, 0xe0c8a0, 0xa07a50, 0x4a3620, 0.32, 0,                                       0xffffff}, // 石斑鱼
    {0.42, 0.75, 0.45, 1.1, T::Lunate, D::Tall,   P::None,    0, 0x1d3f78, 0xdfe9f5, 0xffcc33, 0xffffff, 0.32, 0,                                       0xffffff}, // 金枪鱼
    {0.36, 0.85, 0.45, 1.1, T::Lunate, D::Tall,   P::None,    0, 0x33507e, 0xcfdcea, 0x5a7ab0, 0xffffff, 0.32, kSword,                                  0xffffff}, // 剑鱼
    {0.38, 0.85, 0.45, 1.1, T::Lunate, D::Sail,   P::Bands,   5, 0x1f5fae, 0xd9e6f5, 0x2f86e0, 0x8fd0ff, 0.30, kSword,                                  0xffffff}, // 旗鱼
    {0.42, 0.80, 0.45, 1.1, T::Shark,  D::Shark,  P::Bands,   7, 0x6d7f8c, 0xe6ecef, 0x5f707c, 0x3a4650, 0.28, kGills,                                  0xffffff}, // 虎鲨
    {0.50, 0.45, 0.50, 1.1, T::Fork,   D::Tall,   P::Scales,  0, 0xb9c8dc, 0xffffff, 0xd8e4f2, 0x8898b0, 0.34, kSparkles,                               0xe8f4ff}, // 银光鱼
    {0.66, 0.35, 0.50, 1.4, T::Veil,   D::Tall,   P::Stars,   7, 0xa88ee8, 0xeef0ff, 0xd0c0ff, 0xffffff, 0.36, kAura,                                   0xd8d0ff}, // 月光鱼
    {0.60, 0.40, 0.50, 1.2, T::Veil,   D::Tall,   P::Scales,  0, 0x1fa870, 0xc8f5dc, 0x8fe8c0, 0x137a50, 0.34, kGems | kAura,                           0x9fffd0}, // 翡翠鱼
    {0.60, 0.40, 0.50, 1.2, T::Veil,   D::Tall,   P::Scales,  0, 0xf09a20, 0xffe0a0, 0xffc060, 0xb86a10, 0.34, kGems | kAura,                           0xffd890}, // 琥珀鱼
    {0.62, 0.45, 0.50, 1.2, T::Fork,   D::Spiky,  P::Facets,  0, 0x8e4fd6, 0xe3c8ff, 0xd890ff, 0xf0dcff, 0.34, kSparkles | kAura,                       0xe0b0ff}, // 紫晶鱼
    {0.44, 0.80, 0.45, 1.1, T::Shark,  D::Shark,  P::None,    0, 0x6f86a2, 0xffffff, 0x60789a, 0xffffff, 0.26, kGills | kTeeth,                         0xffffff}, // 大白鲨
    {0.26, 0.55, 0.45, 0.7, T::Round,  D::Crest,  P::Stripes, 3, 0xd8dde8, 0xffffff, 0xe83a3a, 0xa8b4c8, 0.36, kAura,                                   0xffc0c0}, // 皇带鱼
    {0.56, 0.45, 0.50, 1.3, T::Veil,   D::Tall,   P::Flames,  5, 0xff4a1a, 0xffd040, 0xffa020, 0xffe860, 0.34, kAura | kSparkles,                       0xffa040}, // 火焰鱼
    {0.56, 0.45, 0.50, 1.2, T::Fork,   D::Spiky,  P::Facets,  0, 0x7fd8ff, 0xffffff, 0xc8f0ff, 0xe8fbff, 0.34, kAura | kSparkles,                       0xb0f0ff}, // 冰晶鱼
    {0.52, 0.55, 0.50, 1.2, T::Lunate, D::Spiky,  P::Bolts,   3, 0x4b5bff, 0xa8b8ff, 0xffe83a, 0xfff25a, 0.34, kAura | kHorn,                           0xfff080}, // 雷霆鱼
    {0.62, 0.40, 0.50, 1.4, T::Veil,   D::Sail,   P::Stars,  12, 0x2a2a7a, 0x6a5acd, 0x8f7fff, 0xfff8c0, 0.36, kAura | kSparkles,                       0xb8a8ff}, // 星辰鱼
    {0.62, 0.40, 0.50, 1.4, T::Veil,   D::Sail,   P::Scales,  0, 0xffb820, 0xfff0a0, 0xffd860, 0xd08a00, 0.34, kCrown | kAura | kSparkles,               0xffe070}, // 黄金鱼王
    {0.50, 0.75, 0.45, 1.2, T::Shark,  D::Spiky,  P::Stripes, 3, 0x184e5e, 0x6fb8b0, 0x2a7a80, 0x7ff8ff, 0.28, kGills | kTeeth | kHorn | kAura | kCrown, 0x7ff8ff}, // 深海霸主
    {0.62, 0.05, 0.55, 1.2, T::Lunate, D::Small,  P::Spots,   9, 0x2a4fa0, 0xcfe6ff, 0x4a78d0, 0xbfe0ff, 0.30, kCrown | kAura | kSparkles | kWhiskers,  0x9fd0ff}, // 北冥巨鲲
    {0.62, 0.40, 0.50, 1.5, T::Veil,   D::Sail,   P::Scales,  0, 0xff8a1a, 0xfff2b0, 0xff5a8a, 0xd05a00, 0.34, kCrown | kAura | kSparkles | kWhiskers | kGems, 0xffe070}, // 四海鱼皇
}};
// clang-format on

}  // namespace

// Returns a reference into the static table, so nothing is copied or allocated, the caller owns
// nothing, and the row stays valid and unchanged while the program runs. DrawFishInBox relies on
// this by keeping the reference across its measuring pass and its real one. A level outside the
// table gives the nearest end row instead of an error: -5 yields the first fish and 40 the last.
// The clamp covers the style only, so IconSize and JumpSize still compute with the level they were
// given.
const FishStyle& FishStyleOf(int level) {
    // The low end has to be caught before indexing, because std::array takes an unsigned index and
    // a negative level would convert to a huge one, far past the table.
    if (level < 0) level = 0;
    // The test is >= because rows count from 0, so kFishLevels itself is already one past the last
    // row. The array is declared with this same constant, so the clamp follows the table's size.
    // If the constant grows without new rows, the added levels compile but get zero-filled styles.
    if (level >= kFishLevels) level = kFishLevels - 1;
    // Operator[] makes no bounds check of its own, so the two clamps above are what keep the index
    // between 0 and kFishLevels - 1. Level 3, for example, picks the fourth row, with height 0.66,
    // a forked tail and one stripe.
    return kStyles[level];
}

}  // namespace artgen
