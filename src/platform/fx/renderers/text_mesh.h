// Text in the world, outside any canvas: a TextMesh lays out its text around its node's
// origin, and the MeshRenderer on the same node draws it (a text mesh without an enabled
// MeshRenderer is not drawn).
//
//     Node* sign = Node::Create("sign");
//     auto* t = sign->AddComponent<TextMesh>();
//     sign->AddComponent<MeshRenderer>();
//     t->SetText("Hello");
//     t->SetAnchor(TextAnchor::MiddleCenter);
//
// Sizes: the text is laid out at fontSize in font units; characterSize turns them into the
// node's units (a line of size 40 with characterSize 0.5 is about 20 units high). The anchor
// says which point of the text block sits at the origin; the alignment places the lines of a
// block of several against each other. Glyphs are rasterised and cached like the text of UI
// labels, at the size they cover on the screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/fx/renderers/world_renderers.h"
#include "platform/ui/text_label.h"

namespace reef {

// How the lines of a text mesh line up with each other.
enum class TextAlignment : uint8_t { Left, Center, Right };

class TextMesh final : public Component {
    REEF_COMPONENT(TextMesh)
  public:
    TextMesh() : Component(DrawRole::TextMesh) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text) {
        if (text != text_) {
            text_.assign(text);
            ++version_;
        }
    }
    // The font by name; empty is the interface font.
    const std::string& Font() const { return font_; }
    void SetFont(std::string_view name) {
        if (name != font_) {
            font_.assign(name);
            ++version_;
        }
    }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int s) { Change(fontSize_, s < 1 ? 1 : s); }
    float CharacterSize() const { return characterSize_; }
    void SetCharacterSize(float s) { Change(characterSize_, s); }
    TextAnchor Anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a) { Change(anchor_, a); }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { Change(alignment_, a); }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { Change(lineSpacing_, s); }
    FontStyle Style() const { return style_; }
    void SetStyle(FontStyle s) { Change(style_, s); }
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { Change(richText_, on); }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    bool Bold() const { return style_ == FontStyle::Bold || style_ == FontStyle::BoldItalic; }
    bool Italic() const { return style_ == FontStyle::Italic || style_ == FontStyle::BoldItalic; }
    const std::string& PlainText() const;
    const std::vector<TextStyleRun>& Runs() const;
    // The lines placed around the origin in font units, y up (recomputed only after a change).
    const TextLayout& Typeset() const;
    // The text block in the node's units (characterSize applied), placed by the anchor.
    Rect Bounds() const;

  private:
    template <class T>
    void Change(T& field, T v) {
        if (!(field == v)) {
            field = v;
            ++version_;
        }
    }
    void Parse() const;

    std::string text_;
    std::string font_;
    int fontSize_ = 32;
    float characterSize_ = 1;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    float lineSpacing_ = 1;
    FontStyle style_ = FontStyle::Normal;
    bool richText_ = true;
    Color color_ = Color::White();
    uint32_t version_ = 1;

    mutable uint32_t parsedVersion_ = 0;
    mutable std::string plain_;
    mutable std::vector<TextStyleRun> runs_;
    mutable std::vector<TextGlyph> glyphs_;
    mutable TextLayout layout_;
    mutable uint32_t layoutVersion_ = 0, layoutMetrics_ = 0;
};

// Draws the text mesh of its node with its material's colour over the text's own.
class MeshRenderer final : public Component {
    REEF_COMPONENT(MeshRenderer)
  public:
    MeshRenderer() : Component(DrawRole::MeshRenderer) {}
    std::shared_ptr<Material> sharedMaterial;
};

// The material of a font, one shared by every renderer showing that font (white: the text
// keeps its own colour). Empty names the interface font.
std::shared_ptr<Material> FontMaterial(std::string_view fontName);

}  // namespace reef
