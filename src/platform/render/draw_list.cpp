/*
 * Turns draw calls into lines of text appended to one growing string, in the order the calls
 * arrive. The constructor writes the font lines first, so they precede all drawing. Triangles
 * resolves indices into full vertices, so a reader needs no index list.
 */
#include "platform/render/draw_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace reef {

namespace {

// Clamped before scaling, so 1.2 gives 255 and -0.1 gives 0; 0.5 becomes 127.5 and rounds up to
// 128.
int Byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void AppendColor(std::string& out, Color c) {
    fmt::format_to(std::back_inserter(out), " {} {} {} {}", Byte(c.r), Byte(c.g), Byte(c.b),
                   Byte(c.a));
}

}  // namespace

DrawListWriter::DrawListWriter(const FontSet* fonts) {
    if (!fonts) return;
    fmt::format_to(std::back_inserter(out_), "font regular {} {}\n", fonts->Regular().file,
                   fonts->Regular().index);
    // The bold face is optional; without one its line is left out.
    if (fonts->Bold())
        fmt::format_to(std::back_inserter(out_), "font bold {} {}\n", fonts->Bold()->file,
                       fonts->Bold()->index);
}

void DrawListWriter::Triangles(const Texture* texture, TextureVariant variant,
                               std::span<const DrawVertex> vertices, std::span<const int> indices) {
    // Drops an incomplete last triangle: 8 indices give 6. The same n is printed and bounds the
    // loop, so the count matches the vertices that follow.
    const size_t n = indices.size() / 3 * 3;
    if (n == 0) return;
    // The conditional yields a temporary string, which this reference keeps alive until the
    // function ends.
    const std::string& name = texture && !texture->name.empty() ? texture->name : std::string("-");
    fmt::format_to(std::back_inserter(out_), "tri {} {} {}", name, static_cast<int>(variant), n);
    for (size_t i = 0; i < n; ++i) {
        const DrawVertex& v = vertices[static_cast<size_t>(indices[i])];
        fmt::format_to(std::back_inserter(out_), " {:.2f} {:.2f} {:.5f} {:.5f}", v.pos.x, v.pos.y,
                       v.uv.x, v.uv.y);
        AppendColor(out_, v.color);
    }
    out_ += '\n';
}

void DrawListWriter::Text(std::string_view text, float fontSize, bool bold, bool italic,
                          Vec2 topLeft, Color color) {
    std::string line(text);
    // A line break inside the text would end the record early.
    std::replace(line.begin(), line.end(), '\n', ' ');
    fmt::format_to(std::back_inserter(out_), "text {:.2f} {} {} {:.2f} {:.2f}", fontSize,
                   bold ? 1 : 0, italic ? 1 : 0, topLeft.x, topLeft.y);
    AppendColor(out_, color);
    // The text goes last because it may contain spaces: everything after the colour belongs to it.
    out_ += ' ';
    out_ += line;
    out_ += '\n';
}

// Null stands for a pop and writes "unclip".
void DrawListWriter::Clip(const Rect2* r) {
    if (r)
        fmt::format_to(std::back_inserter(out_), "clip {:.2f} {:.2f} {:.2f} {:.2f}\n", r->xMin,
                       r->yMin, r->xMax, r->yMax);
    else
        out_ += "unclip\n";
}

}  // namespace reef
