// The look of each fish level, as data: one row of parameters per level, read by the
// fish painter. Levels are 0-based (LV.1 is row 0).
#pragma once

#include <cstdint>

namespace artgen {

enum class Tail { Round, Fork, Veil, Lunate, Shark };
enum class Dorsal { None, Small, Tall, Sail, Spiky, Crest, Shark };
enum class Pattern {
    None,
    Bands,
    Stripes,
    Spots,
    Patches,
    Scales,
    Stars,
    Flames,
    Bolts,
    Facets,
    Ocellus
};

// Optional features, combined as bit flags.
enum Extra : unsigned {
    kSpikes = 1u << 0,    // pufferfish spines
    kSword = 1u << 1,     // long bill
    kWhiskers = 1u << 2,  // koi barbels
    kLure = 1u << 3,      // glowing lantern on a stalk
    kGills = 1u << 4,     // shark gill slits
    kTeeth = 1u << 5,     // toothy grin
    kCrown = 1u << 6,     // golden crown
    kAura = 1u << 7,      // glow behind the fish
    kSparkles = 1u << 8,  // twinkles around it
    kWings = 1u << 9,     // flying-fish pectorals
    kHorn = 1u << 10,     // a single horn
    kBlush = 1u << 11,    // pink cheek
    kGems = 1u << 12,     // jewels along the back
};

struct FishStyle {
    double height;    // body height / body length: 0.25 slim … 1.0 tall
    double nose;      // 0 blunt … 1 pointed
    double hump;      // where the body is tallest, 0 tail … 1 nose
    double tailSize;  // tail length factor
    Tail tail;
    Dorsal dorsal;
    Pattern pattern;
    int patternCount;  // bands, stripes, spots … (meaning depends on the pattern)
    uint32_t top;      // back colour
    uint32_t belly;    // belly colour
    uint32_t fin;      // fin colour
    uint32_t mark;     // pattern colour
    double eye;        // eye radius relative to body half-height
    unsigned extras;   // Extra flags
    uint32_t glow;     // aura / sparkle colour
};

constexpr int kFishLevels = 34;

// Row `level` (0 … 33) of the style table.
const FishStyle& FishStyleOf(int level);

}  // namespace artgen
