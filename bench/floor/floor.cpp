// fm_floor: the floor the game's figures are measured against. A bare SDL2 program (SDL2,
// SDL2_image and SDL2_ttf, nothing of the engine) that draws the game's main screen from the
// same content files and font: it replays a draw list recorded from the game (see
// src/platform/render/draw_list.h and docs/performance.md), uploading every image once and
// rasterising every text once at start, then drawing the same triangles and texts each frame.
//
//   fm_floor [--headless] [--renderer gl|software] [--bench-frames N] [--screenshot FILE]
//            [--content DIR] [--draws FILE]
//
// With --bench-frames N it prints the lines fishmerge prints: FIRST_FRAME after the first
// presented frame, then after N unpaced frames "FRAMES n wall_ms cpu_ms", "ALLOCS n" and
// "PSS_KB n".
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

// ---------------------------------------------------------------- allocation counting
// Every malloc-family call of the process, counted the way fishmerge counts them.
namespace {
// constinit because malloc can run before dynamic initialisers do; the counter must already hold
// zero then. Relaxed adds are enough, as only the total matters.
constinit std::atomic<long long> g_allocs{0};
}

#if !defined(__SANITIZE_ADDRESS__) && defined(__GLIBC__)
extern "C" {
// glibc's own entry points. The replacements below call these, since calling malloc from malloc
// would recurse. free needs no replacement because the blocks still come from glibc's heap.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* ptr, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* malloc(size_t size) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
// Counts as one call whether the block grows in place or moves.
void* realloc(void* ptr, size_t size) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(ptr, size);
}
void* memalign(size_t alignment, size_t size) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    // The alignment must be a power of two and at least a pointer's size. 24 fails because 24 & 23
    // is 16; 0 fails the size test. Rejected calls are not counted.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    void* p = __libc_memalign(alignment, size);
    // The error is returned, not put in errno, and *out stays as it was.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
constexpr bool kCounting = true;
#else
// Without the hooks the counter stays at zero, so main prints -1 for ALLOCS instead.
constexpr bool kCounting = false;
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kCanvasW = 1080, kCanvasH = 1920;

// One corner in canvas units, with u and v as fractions of the image, v running down from its top.
// r, g, b and a must stay adjacent and in this order: CopyQuad compares them as one block of four
// bytes.
struct Vertex {
    float x, y, u, v;
    Uint8 r, g, b, a;
};

struct Op {
    enum Kind { Tris, Text, Clip, Unclip } kind = Tris;
    int image = -1;                // Tris: index into the images (-1 untextured); Text: text
    std::vector<Vertex> vertices;  // Tris: three per triangle, canvas units
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // Clip rectangle; Text: top left in x0, y0
    SDL_Color color{};                     // Text
};

// One picture in one colouring: variant 0 is as stored, 2 a white silhouette, any other value
// grey. The same path in two variants gives two textures.
struct Image {
    std::string path;
    int variant = 0;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

// One text of the list, with its size in canvas units. Texts are not shared: two equal ones get a
// label and a texture each. The texture stays null if rendering fails.
struct Label {
    std::string text;
    float size = 0;
    bool bold = false, italic = false;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

// Ops are kept in painting order and name their image or label by index, because both vectors grow
// during reading and pointers into them would dangle.
struct DrawList {
    std::string regular, bold;
    int regularIndex = 0, boldIndex = 0;
    std::vector<Image> images;
    std::vector<Label> labels;
    std::vector<Op> ops;
};

// Reads one op or font per line. Returns false only if the file cannot be opened; lines with an
// unknown first word are skipped.
bool ReadDrawList(const std::string& file, DrawList& list) {
    std::ifstream in(file);
    if (!in) return false;
    std::map<std::pair<std::string, int>, int> imageIds;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string word;
        s >> word;
        if (word == "font") {
            std::string which, path;
            int index = 0;
            s >> which >> path >> index;
            (which == "bold" ? list.bold : list.regular) = path;
            (which == "bold" ? list.boldIndex : list.regularIndex) = index;
        } else if (word == "tri") {
            std::string image;
            int variant = 0, n = 0;
            s >> image >> variant >> n;
            Op op;
            op.kind = Op::Tris;
            // A dash means untextured and leaves op.image at -1.
            if (image != "-") {
                // The candidate index is the current image count, used only if this path and
                // variant are new. The first picture gets 0, its grey variant 1, and a later use
                // of the first finds 0 again.
                auto [it, added] = imageIds.emplace(std::pair{image, variant}, static_cast<int>(list.images.size()));
                if (added) list.images.push_back({image, variant});
                op.image = it->second;
            }
            for (int i = 0; i < n; ++i) {
                Vertex v{};
                // Read as int, since extracting into a Uint8 takes a single character: "255" would
                // give the code of '2', which is 50.
                int r, g, b, a;
                s >> v.x >> v.y >> v.u >> v.v >> r >> g >> b >> a;
                v.r = static_cast<Uint8>(r), v.g = static_cast<Uint8>(g), v.b = static_cast<Uint8>(b),
                v.a = static_cast<Uint8>(a);
                op.vertices.push_back(v);
            }
            list.ops.push_back(std::move(op));
        } else if (word == "text") {
            Label l;
            int bold = 0, italic = 0, r, g, b, a;
            Op op;
            op.kind = Op::Text;
            s >> l.size >> bold >> italic >> op.x0 >> op.y0 >> r >> g >> b >> a;
            // Drops the one separator after the alpha, so that getline takes the rest of the line
            // as the text, inner spaces included.
            s.get();
            std::getline(s, l.text);
            l.bold = bold, l.italic = italic;
            op.color = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
            op.image = static_cast<int>(list.labels.size());
            list.labels.push_back(std::move(l));
            list.ops.push_back(std::move(op));
        } else if (word == "clip") {
            Op op;
            op.kind = Op::Clip;
            s >> op.x0 >> op.y0 >> op.x1 >> op.y1;
            list.ops.push_back(std::move(op));
        } else if (word == "unclip") {
            list.ops.emplace_back().kind = Op::Unclip;
        }
    }
    return true;
}

// Canvas placement in the output: the canvas fitted whole, centred (y flipped).
struct View {
    // Canvas y grows upwards and output y downwards. With s = 0.5 and no offset, canvas y 1920
    // maps to 0 and y 0 maps to 960.
    float s = 1, ox = 0, oy = 0;
    float X(float x) const { return ox + x * s; }
    float Y(float y) const { return oy + (kCanvasH - y) * s; }
};

// The smaller ratio wins and the spare room is halved into margins. A 1080 × 2400 output gives s =
// min(1, 1.25) = 1, ox = 0 and oy = (2400 - 1920) / 2 = 240.
View Fit(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    float s = std::min(w / kCanvasW, h / kCanvasH);
    return {s, (w - kCanvasW * s) / 2, (h - kCanvasH * s) / 2};
}

// Loads, recolours and uploads each image once. The first failure ends it with false, and main
// then exits.
bool LoadImages(SDL_Renderer* renderer, const std::string& root, DrawList& list) {
    for (Image& im : list.images) {
        std::string file = root + "/" + im.path + ".png";
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) {
            std::fprintf(stderr, "fm_floor: cannot load %s: %s\n", file.c_str(), IMG_GetError());
            return false;
        }
        // In the output's own format, so copies need no conversion.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        // The loaded surface is freed whether or not the conversion worked. From here loaded and c
        // are the same surface, so recolouring through c changes what is uploaded below.
        SDL_FreeSurface(loaded);
        loaded = c;
        if (!loaded) return false;
        if (im.variant != 0) {  // grey (luminance) or white silhouette, alpha kept
            for (int y = 0; y < c->h; ++y) {
                // pitch is in bytes and may include padding, so the row is found through a byte
                // pointer before it is read as pixels.
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(c->pixels) + y * c->pitch);
                for (int x = 0; x < c->w; ++x) {
                    Uint32 p = row[x];
                    Uint32 r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
                    // The weights add up to 256, so the shift by 8 divides by their sum, and 128
                    // rounds. White gives (65280 + 128) >> 8 = 255, pure red (19635 + 128) >> 8 =
                    // 77.
                    Uint32 l = im.variant == 2 ? 255 : (r * 77 + g * 150 + b * 29 + 128) >> 8;
                    row[x] = (p & 0xff000000u) | l << 16 | l << 8 | l;
                }
            }
        }
        im.texture = SDL_CreateTextureFromSurface(renderer, loaded);
        // The size outlives the surface because CopyQuad needs it to turn u and v into pixels.
        im.w = loaded->w, im.h = loaded->h;
        SDL_FreeSurface(loaded);
        if (!im.texture) return false;
        SDL_SetTextureBlendMode(im.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(im.texture, SDL_ScaleModeLinear);
    }
    return true;
}

// Rasterises each label once at the view's scale, opening a font only once per pixel size and
// style. Needs the renderer, and returns false only when a font cannot be opened.
bool MakeLabels(SDL_Renderer* renderer, const View& view, DrawList& list) {
    std::map<int, TTF_Font*> fonts;
    for (Label& l : list.labels) {
        // Size 40 at scale 0.5 becomes 20 pixels; tiny sizes are held at one.
        const int px = std::max(1, static_cast<int>(std::lround(l.size * view.s)));
        // True when a real bold font is named. Otherwise bold text uses the regular font, and
        // SDL_ttf thickens it through the style flag.
        const bool face = l.bold && !list.bold.empty();
        // Multiplying by 4 leaves two low bits for the style: 20 pixels in bold italic is 83,
        // which no other combination gives.
        const int key = px * 4 + (l.bold ? 1 : 0) + (l.italic ? 2 : 0);
        // A key not seen before inserts a null pointer, and the reference lets the opened font be
        // stored straight into the map.
        TTF_Font*& f = fonts[key];
        if (!f) {
            f = TTF_OpenFontIndex(face ? list.bold.c_str() : list.regular.c_str(), px,
                                  face ? list.boldIndex : list.regularIndex);
            if (!f) {
                std::fprintf(stderr, "fm_floor: cannot open the font: %s\n", TTF_GetError());
                return false;
            }
            TTF_SetFontStyle(f, (l.bold && !face ? TTF_STYLE_BOLD : 0) | (l.italic ? TTF_STYLE_ITALIC : 0));
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        }
        // Drawn in white, so that the colour and alpha modulation in Draw gives exactly the op's
        // colour.
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, l.text.c_str(), {255, 255, 255, 255});
        // A text that cannot be rendered is no error: its texture stays null and Draw passes over
        // it.
        if (!s) continue;
        l.texture = SDL_CreateTextureFromSurface(renderer, s);
        l.w = s->w, l.h = s->h;
        SDL_FreeSurface(s);
        if (l.texture) {
            SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(l.texture, SDL_ScaleModeLinear);
        }
    }
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    return true;
}

// Replays the list in order on the renderer. It keeps a reference, so the list must outlive it,
// and LoadImages and MakeLabels must have filled in the textures before Draw.
class Floor {
  public:
    Floor(SDL_Renderer* r, DrawList& list) : r_(r), list_(list) {
        // Room for the largest op up front, so out_ never grows while frames are being counted.
        size_t most = 0;
        for (const Op& op : list.ops) most = std::max(most, op.vertices.size());
        out_.reserve(most);
        clips_.reserve(16);
    }

    void Draw() {
        // Worked out anew each frame, as the window can be resized.
        const View v = Fit(r_);
        // A clip left over from the last frame would otherwise cut the first ops of this one.
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        // Applies to untextured triangles; textures carry their own blend mode.
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        clips_.clear();
        for (const Op& op : list_.ops) {
            switch (op.kind) {
                case Op::Tris:
                    DrawTris(v, op);
                    break;
                case Op::Text: {
                    const Label& l = list_.labels[static_cast<size_t>(op.image)];
                    if (!l.texture) break;
                    SDL_SetTextureColorMod(l.texture, op.color.r, op.color.g, op.color.b);
                    SDL_SetTextureAlphaMod(l.texture, op.color.a);
                    // The label already has its pixel size from MakeLabels, so only its position
                    // is scaled. Rounding the corner to whole pixels keeps the glyphs from being
                    // resampled.
                    SDL_FRect dst{std::round(v.X(op.x0)), std::round(v.Y(op.y0)), static_cast<float>(l.w),
                                  static_cast<float>(l.h)};
                    SDL_RenderCopyF(r_, l.texture, nullptr, &dst);
                    break;
                }
                case Op::Clip: {
                    // Rounded outwards so that partly covered pixels stay visible: edges at 50.5
                    // and 100.5 give x = 50 and a width of 101 - 50 = 51. y1 is the upper edge on
                    // the canvas, so it gives the smaller output y.
                    SDL_Rect c{static_cast<int>(std::floor(v.X(op.x0))), static_cast<int>(std::floor(v.Y(op.y1))), 0, 0};
                    c.w = std::max(0, static_cast<int>(std::ceil(v.X(op.x1))) - c.x);
                    c.h = std::max(0, static_cast<int>(std::ceil(v.Y(op.y0))) - c.y);
                    // An empty clip must hide everything, so it becomes one pixel outside the
                    // output.
                    if (c.w == 0 || c.h == 0) c = {-10, -10, 1, 1};
                    // The rectangle is applied as recorded, without intersecting it with the
                    // enclosing one. The stack only serves to restore that one at Unclip.
                    clips_.push_back(c);
                    SDL_RenderSetClipRect(r_, &c);
                    break;
                }
                case Op::Unclip:
                    // A surplus Unclip is harmless: with an empty stack, clipping is switched off.
                    if (!clips_.empty()) clips_.pop_back();
                    SDL_RenderSetClipRect(r_, clips_.empty() ? nullptr : &clips_.back());
                    break;
            }
        }
    }

  private:
    // Each unrotated quad of one colour (two triangles: sprites, the nine parts of a sliced
    // panel) is a copy; the rest goes through SDL's geometry.
    void DrawTris(const View& v, const Op& op) {
        SDL_Texture* tex = nullptr;
        int tw = 1, th = 1;
        if (op.image >= 0) {
            const Image& im = list_.images[static_cast<size_t>(op.image)];
            tex = im.texture, tw = im.w, th = im.h;
        }
        const Vertex* vs = op.vertices.data();
        const size_t n = op.vertices.size();
        out_.clear();
        // When six vertices are no quad, only one triangle is taken and the test starts again at
        // the next. With nine vertices, a quad in the last six is still found.
        for (size_t i = 0; i < n;) {
            if (tex && i + 6 <= n && CopyQuad(v, tex, tw, th, vs + i)) {
                Geometry(tex);  // what came before lies below
                i += 6;
                continue;
            }
            for (size_t k = 0; k < 3 && i < n; ++k, ++i)
                out_.push_back({{v.X(vs[i].x), v.Y(vs[i].y)}, {vs[i].r, vs[i].g, vs[i].b, vs[i].a},
                                {vs[i].u, vs[i].v}});
        }
        Geometry(tex);
    }

    // Draws the collected triangles, three vertices each with no index array, and empties the
    // buffer while keeping its capacity. Does nothing when it is empty.
    void Geometry(SDL_Texture* tex) {
        if (out_.empty()) return;
        SDL_RenderGeometry(r_, tex, out_.data(), static_cast<int>(out_.size()), nullptr, 0);
        out_.clear();
    }

    // Draws six vertices as one texture copy if they share one colour and each sits on a corner of
    // their bounding box. Otherwise returns false with nothing drawn and no state changed, and the
    // caller sends them through the geometry path.
    bool CopyQuad(const View& v, SDL_Texture* tex, int tw, int th, const Vertex* vs) {
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f, u0 = 1e30f, u1 = -1e30f, w0 = 1e30f, w1 = -1e30f;
        for (const Vertex& p : std::span(vs, 6)) {
            if (std::memcmp(&p.r, &vs[0].r, 4) != 0) return false;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            u0 = std::min(u0, p.u), u1 = std::max(u1, p.u), w0 = std::min(w0, p.v), w1 = std::max(w1, p.v);
        }
        bool flipX = false, flipY = false;
        for (const Vertex& p : std::span(vs, 6)) {
            // A hundredth of a canvas unit is allowed for rounding. A rotated quad has corners
            // away from the box's corners and is turned down here.
            bool left = std::fabs(p.x - x0) < 0.01f, right = std::fabs(p.x - x1) < 0.01f;
            bool bottom = std::fabs(p.y - y0) < 0.01f, top = std::fabs(p.y - y1) < 0.01f;
            if (!(left || right) || !(bottom || top)) return false;
            // Unmirrored, the left corners hold the smallest u and the top ones the smallest v. A
            // left corner with u = 1 where u0 is 0 therefore means a horizontal flip.
            if (left && std::fabs(p.u - u0) > 1e-4f) flipX = true;
            if (top && std::fabs(p.v - w0) > 1e-4f) flipY = true;
        }
        SDL_SetTextureColorMod(tex, vs[0].r, vs[0].g, vs[0].b);
        SDL_SetTextureAlphaMod(tex, vs[0].a);
        // Texture fractions become whole pixels: u from 0.25 to 0.5 of a 128-pixel image gives x =
        // 32 and a width of 64 - 32 = 32. A part thinner than a pixel still takes one.
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(w0 * th)), 0, 0};
        src.w = std::max(1, static_cast<int>(std::lround(u1 * tw)) - src.x);
        src.h = std::max(1, static_cast<int>(std::lround(w1 * th)) - src.y);
        SDL_FRect dst{v.X(x0), v.Y(y1), (x1 - x0) * v.s, (y1 - y0) * v.s};
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyExF(r_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else
            SDL_RenderCopyF(r_, tex, &src, &dst);
        return true;
    }

    SDL_Renderer* r_;
    DrawList& list_;
    std::vector<SDL_Vertex> out_;
    std::vector<SDL_Rect> clips_;
};

// Processor time of the whole process, all threads together, so it can exceed the wall time when a
// driver works in threads of its own.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Scans word by word for exactly "Pss:", which passes over longer names such as "Pss_Anon:". Gives
// -1 if the file cannot be read or has no such entry.
long PssKb() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string word;
    while (in >> word)
        if (word == "Pss:") {
            long kb = -1;
            in >> kb;
            return kb;
        }
    return -1;
}

// The content folder beside the program's own folder: /a/bin/fm_floor gives /a/content. If the
// link cannot be read, the path is empty and the result is "content", relative to the working
// directory.
std::string DefaultContent() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "content").string();
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string renderer, screenshot, content = DefaultContent(), draws = FM_FLOOR_DRAWS;
    // Zero means no measurement; atoi also gives zero for a value that is not a number.
    int frames = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // Exits with 2 if there is none.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "fm_floor: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") headless = true;
        else if (a == "--renderer") renderer = value();
        else if (a == "--bench-frames") frames = std::atoi(value().c_str());
        else if (a == "--screenshot") screenshot = value();
        else if (a == "--content") content = value();
        else if (a == "--draws") draws = value();
        else {
            std::fprintf(stderr, "fm_floor: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (renderer != "" && renderer != "gl" && renderer != "software") {
        std::fprintf(stderr, "fm_floor: --renderer is gl or software\n");
        return 2;
    }
    // Read before SDL starts, so a bad path fails without opening a window.
    DrawList list;
    if (!ReadDrawList(draws, list)) {
        std::fprintf(stderr, "fm_floor: cannot read the draw list %s\n", draws.c_str());
        return 1;
    }

    SDL_SetMainReady();
    if (SDL_Init(headless ? 0 : SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "fm_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* r = nullptr;
    // Headless drawing goes to a surface of the canvas's own size, hence at scale 1, and is always
    // in software whatever --renderer says.
    if (headless) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else {
        window = SDL_CreateWindow("fm_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (renderer == "software") {
            r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        } else {
            // The hint must be set before the renderer is created. With no --renderer, SDL picks
            // the driver.
            if (renderer == "gl") SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
            // Vertical sync is left out when measuring, or the display's refresh would set the
            // frame time.
            r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED |
                                                            (frames > 0 ? 0 : SDL_RENDERER_PRESENTVSYNC))
                       : nullptr;
        }
    }
    if (!r) {
        std::fprintf(stderr, "fm_floor: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    if (!LoadImages(r, content, list) || !MakeLabels(r, Fit(r), list)) return 1;

    Floor floor(r, list);
    bool quit = false;
    // Shared by the first frame, the measured frames and the window loop. Only the window loop
    // acts on quit, so a measurement runs to its full count.
    auto frame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        floor.Draw();
        SDL_RenderPresent(r);
    };
    frame();
    if (frames > 0) {
        std::printf("FIRST_FRAME\n");
        // Output to a pipe is buffered, so without the flush a waiting reader would get the line
        // late.
        std::fflush(stdout);
    }
    int status = 0;
    // A screenshot takes precedence: with both options given, no frames are measured.
    if (!screenshot.empty()) {
        // Drawn again because the back buffer's contents are not defined after a present.
        floor.Draw();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s || SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0 ||
            IMG_SavePNG(s, screenshot.c_str()) != 0)
            status = 1;
        if (s) SDL_FreeSurface(s);
    } else if (frames > 0) {
        // Allocated before the clocks start and outside the per-frame differences, so the
        // bookkeeping does not count itself.
        std::vector<long long> allocs(static_cast<size_t>(frames));
        const auto wall0 = Clock::now();
        const double cpu0 = CpuSeconds();
        for (int i = 0; i < frames; ++i) {
            const long long before = g_allocs.load(std::memory_order_relaxed);
            frame();
            allocs[static_cast<size_t>(i)] = g_allocs.load(std::memory_order_relaxed) - before;
        }
        const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
        const double cpu = CpuSeconds() - cpu0;
        // The middle element after partial sorting, the upper one for an even count: index 2 of 4.
        // A few unusual frames do not shift it as they would a mean.
        auto mid = allocs.begin() + frames / 2;
        std::nth_element(allocs.begin(), mid, allocs.end());
        // Times are means per frame in milliseconds: 2 seconds over 500 frames print as 4.000.
        // ALLOCS is the median frame's count.
        std::printf("FRAMES %d %.3f %.3f\nALLOCS %lld\nPSS_KB %ld\n", frames, wall * 1000 / frames,
                    cpu * 1000 / frames, kCounting ? *mid : -1LL, PssKb());
        std::fflush(stdout);
    } else {
        while (!quit) {
            frame();
            // Keeps the loop from spinning when presenting does not wait for the display.
            SDL_Delay(16);
        }
    }
    // Textures go before the renderer that owns them, and the renderer before the surface or
    // window it draws to.
    for (Image& im : list.images)
        if (im.texture) SDL_DestroyTexture(im.texture);
    for (Label& l : list.labels)
        if (l.texture) SDL_DestroyTexture(l.texture);
    SDL_DestroyRenderer(r);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return status;
}
