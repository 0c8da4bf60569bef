/*
 * Derives the typeset form of a text mesh on demand, behind const getters. The setters in the
 * header only raise version_; Parse and Typeset compare it with the version they last worked from,
 * so several changes in a row cost one rebuild at the next read. Typeset parses first, then shifts
 * the lines around the anchor, and Bounds scales the resulting size.
 */
#include "platform/fx/renderers/text_mesh.h"

#include <algorithm>
#include <map>

#include "platform/ui/text_metrics.h"

namespace reef {

void TextMesh::Parse() const {
    if (parsedVersion_ == version_) return;
    parsedVersion_ = version_;
    ParseText(text_, richText_, plain_, runs_);
}

const std::string& TextMesh::PlainText() const {
    Parse();
    return plain_;
}

const std::vector<TextStyleRun>& TextMesh::Runs() const {
    Parse();
    return runs_;
}

const TextLayout& TextMesh::Typeset() const {
    // A new metrics version forces a rebuild even when the text itself is unchanged.
    if (layoutVersion_ == version_ && layoutMetrics_ == TextMetricsVersion()) return layout_;
    Parse();
    TypesetText(plain_, runs_, fontSize_, FontFor(font_, plain_), Bold(), lineSpacing_, -1.0f,
                glyphs_, layout_);
    // The block's anchor point at the origin, each line aligned inside the block.
    const int a = static_cast<int>(anchor_);
    // The anchor's value counts columns within rows of three: value 5 is column 2, row 1, so a 200
    // by 80 block gets left = -200 and top = 40.
    const float hf = (a % 3) * 0.5f, vf = (a / 3) * 0.5f;
    const float lineFactor = static_cast<int>(alignment_) * 0.5f;
    const float width = layout_.size.x, height = layout_.size.y;
    const float left = -width * hf, top = height * vf;
    for (size_t i = 0; i < layout_.lines.size(); ++i) {
        TextLine& line = layout_.lines[i];
        line.x = left + (width - line.width) * lineFactor;
        line.top = top - static_cast<float>(i) * layout_.lineHeight;
        for (uint32_t s = 0; s < line.segmentCount; ++s)
            layout_.segments[line.firstSegment + s].x += line.x;
    }
    layoutVersion_ = version_;
    layoutMetrics_ = TextMetricsVersion();
    return layout_;
}

Rect TextMesh::Bounds() const {
    const TextLayout& l = Typeset();
    const int a = static_cast<int>(anchor_);
    const float w = l.size.x * characterSize_, h = l.size.y * characterSize_;
    // y is the lower edge: a middle-row block 40 high gives 40 * 0.5 - 40 = -20.
    return {-w * (a % 3) * 0.5f, h * (a / 3) * 0.5f - h, w, h};
}

std::shared_ptr<Material> FontMaterial(std::string_view fontName) {
    // Entries are never erased, and std::less<> lets find() take the string_view without building
    // a string.
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    auto it = materials.find(fontName);
    if (it == materials.end())
        it = materials.emplace(std::string(fontName), std::make_shared<Material>()).first;
    return it->second;
}

}  // namespace reef
