/*
 * Cuts one fish into tail, body and fin pictures, packs them into a texture atlas and writes a
 * skeleton that puts them back together and moves them. Each part is measured in model units,
 * drawn at one common scale and remembered as a Region; the region centres and the fish's joints
 * then give the slot offsets. Figure pixels have y up while measured extents have y down, so the
 * sign flips on the way. The texture is written first, and if that fails no skeleton follows.
 */
#include "rigs.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "atlas.h"
#include "fish_draw.h"
#include "paint.h"

namespace artgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr double kDuration = 0.8;  // one swim cycle, seconds
constexpr int kKeys = 8;           // keyframes per cycle (linear in between)

// A part's region: its size in pixels and its centre in figure pixels (y up).
struct Region {
    std::string name;
    unsigned part;
    int w = 0, h = 0;
    double cx = 0, cy = 0;
};

Json Frames(const std::string& field, double amplitude, double cycles, double phase) {
    Json frames = Json::array();
    // Runs through k = 8, giving 9 frames; over whole cycles the last value equals the first, so
    // the loop has no jump. For the tail, k = 2 gives t = 0.2 and 18 * sin(pi / 2) = 18.
    for (int k = 0; k <= kKeys; ++k) {
        const double t = kDuration * k / kKeys;
        const double v = amplitude * std::sin(2 * M_PI * cycles * k / kKeys + phase);
        frames.push_back({{"t", std::round(t * 1000) / 1000}, {field, std::round(v * 100) / 100}});
    }
    return frames;
}

}  // namespace

bool WriteRig(const std::string& dir, int level) {
    const FishStyle& s = FishStyleOf(level);
    const std::string name = "Lv_" + std::to_string(level + 1);
    // From 170 at level 0 to 318.5 at level 33.
    const double scale = 170 + 4.5 * level;  // pixels per model unit: higher levels swim larger
    const FishPose rest;
    const bool grand = s.extras & kAura;

    // The slots below pick regions by index, so this order has to stay: 0 tail, 1 body, 2 fin.
    std::vector<Region> regions = {{"tail", kPartTail}, {"body", kPartBody}, {"fin", kPartFin}};
    Atlas tex;
    for (Region& r : regions) {
        const Box ext = ModelExtents([&](cairo_t* c) { PaintFish(c, s, rest, r.part); });
        // The extra 4 px are a 2 px margin on each side, matching the target box below.
        r.w = static_cast<int>(std::ceil(ext.w * scale)) + 4;
        r.h = static_cast<int>(std::ceil(ext.h * scale)) + 4;
        r.cx = (ext.x + ext.w / 2) * scale;
        r.cy = -(ext.y + ext.h / 2) * scale;
        tex.Add({r.name, r.w, r.h}, [&](cairo_t* cr, int w, int h) {
            // Rounding up makes the box at least as large as the inked part, so the cap decides
            // and the parts come out at exactly the same scale.
            FitTransform(cr, ext, {2, 2, w - 4.0, h - 4.0}, scale);
            PaintFish(cr, s, rest, r.part);
        });
    }
    const int glowSize = static_cast<int>(scale * 1.1);
    if (grand) {
        tex.Add({"glow", glowSize, glowSize}, [&](cairo_t* cr, int w, int h) {
            Glow(cr, w / 2.0, h / 2.0, w / 2.0, Hex(s.glow), 0.6);
        });
    }
    if (!tex.Write(dir, name + "_tex")) return false;

    const FishJoints j = JointsOf(s);
    const Pt tailJ{j.tail.x * scale, j.tail.y * scale}, finJ{j.fin.x * scale, j.fin.y * scale};
    auto r2 = [](double v) { return std::round(v * 100) / 100; };
    Json bones = Json::array({
        {{"name", "root"}},
        {{"name", "body"}, {"parent", "root"}},
        {{"name", "tail"}, {"parent", "body"}, {"x", r2(tailJ.x)}, {"y", r2(tailJ.y)}},
        {{"name", "fin"}, {"parent", "body"}, {"x", r2(finJ.x)}, {"y", r2(finJ.y)}},
    });
    Json slots = Json::array();
    // The glow hangs on the root, so it bobs with the figure but does not sway with the body.
    if (grand) slots.push_back({{"name", "glow"}, {"bone", "root"}, {"region", "glow"}});
    // Slot offsets are measured from the bone: a centre at -100 with the joint at -60 gives -40.
    // The body bone has no offset of its own, so its region centre is used directly.
    slots.push_back({{"name", "tail"},
                     {"bone", "tail"},
                     {"region", "tail"},
                     {"x", r2(regions[0].cx - tailJ.x)},
                     {"y", r2(regions[0].cy - tailJ.y)}});
    slots.push_back({{"name", "body"},
                     {"bone", "body"},
                     {"region", "body"},
                     {"x", r2(regions[1].cx)},
                     {"y", r2(regions[1].cy)}});
    slots.push_back({{"name", "fin"},
                     {"bone", "fin"},
                     {"region", "fin"},
                     {"x", r2(regions[2].cx - finJ.x)},
                     {"y", r2(regions[2].cy - finJ.y)}});

    // Tail wag, a gentle counter-sway and bob of the body, fin paddling a quarter behind.
    Json tracks = Json::array({
        {{"bone", "tail"}, {"frames", Frames("rotation", 18, 1, 0)}},
        {{"bone", "body"}, {"frames", Frames("rotation", 3, 1, M_PI)}},
        {{"bone", "root"}, {"frames", Frames("y", 0.012 * scale, 2, 0)}},
        {{"bone", "fin"}, {"frames", Frames("rotation", 20, 1, M_PI / 2)}},
    });
    Json ske = {
        {"name", name},
        {"frameRate", 24},
        {"armatures", Json::array({{{"name", "Armature"},
                                    {"bones", bones},
                                    {"slots", slots},
                                    {"animations", Json::array({{{"name", "run"},
                                                                 {"duration", kDuration},
                                                                 {"playTimes", 0},
                                                                 {"bones", tracks}}})}}})},
    };
    std::ofstream out(dir + "/" + name + "_ske.json");
    out << ske.dump(1) << "\n";
    return static_cast<bool>(out);
}

}  // namespace artgen
