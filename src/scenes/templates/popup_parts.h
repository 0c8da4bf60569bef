// Building blocks of the small pop-up templates: dim backdrop, panel, title ribbon, labels.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/text_label.h"

class UIPopAnimate;
class UIRollNumber;

namespace reef {
class Node;
class Image;
class TextLabel;
struct Sprite;
}  // namespace reef

namespace popup_parts {

constexpr reef::Color kInk = reef::Color::FromBytes(92, 58, 30);  // text on cream panels
constexpr reef::Color kDim{0, 0, 0, 0.6f};                        // full-screen backdrop

// A sprite of the interface atlas (null when the content is missing).
std::shared_ptr<const reef::Sprite> UiSprite(std::string_view name);
// An inactive template root named `name` that stretches over its parent (the window manager).
reef::Node* WindowRoot(std::string_view name, reef::Node* parent);
// A node with a fixed-size rectangle centred at `position` from its parent's centre.
reef::Node* Box(std::string_view name, reef::Node* parent, reef::Vec2 position, reef::Vec2 size);
// A full-screen dimming image that swallows touches.
reef::Image* DimBackdrop(reef::Node* parent);
// An image of an atlas sprite, sliced when the sprite has borders.
reef::Image* AddSprite(reef::Node* node, std::string_view sprite);
// A centred label filling its node's rectangle.
reef::TextLabel* AddLabel(reef::Node* node, std::string_view text, int size, reef::Color color);
// A label whose text comes at run time in either language (a fish's name): a text that
// would pass its box shrinks, down to 3/5 of its size, as the tables' texts do.
reef::TextLabel* ShrinkToFit(reef::TextLabel* label);
// The same on one line that never wraps (a figure, a title).
reef::TextLabel* OneLine(reef::TextLabel* label);
// The auto-merge icon's word ("自动", "Auto") over the icon `icon`, in the player's language.
reef::TextLabel* AutoMixBadge(reef::Node* icon);
// A bold one-line label (a figure or a title) that never drops its line in a tight box and
// shrinks rather than pass its box's width.
reef::TextLabel* AddBoldLabel(reef::Node* node, std::string_view text, int size, reef::Color color);
// A label in a box of its own, `name` centred at `position`, that never drops a line that
// is taller than its box.
reef::TextLabel* TextBox(reef::Node* parent, std::string_view name, reef::Vec2 position,
                         reef::Vec2 size, std::string_view text, int fontSize, reef::Color color,
                         reef::TextAnchor align = reef::TextAnchor::MiddleCenter);
// A button face `name` of an atlas sprite with a white caption, centred at `position`.
reef::Node* CaptionedButton(reef::Node* parent, std::string_view name, reef::Vec2 position,
                            reef::Vec2 size, std::string_view sprite, std::string_view caption,
                            int fontSize);
// A horizontal progress bar: a backdrop `name` and, inside it, a filled image `fillName`
// starting empty, drawn to length with the "_pill" cut of `fillSprite` so its ends stay
// round at every fill. Returns the fill.
reef::Image* ProgressBar(reef::Node* parent, std::string_view name, std::string_view fillName,
                         reef::Vec2 position, reef::Vec2 size, std::string_view fillSprite);
// The animator of a window on `root` that its Init opens and that stays until the player
// answers: `content` scales in while `dark` dims the screen.
UIPopAnimate* AnsweredPop(reef::Node* root, reef::Node* content, reef::Image* dark);
// The window panel with a title ribbon; returns the panel.
reef::Node* TitledPanel(reef::Node* parent, std::string_view title, reef::Vec2 size);
// Values for {0}, {1} … of a "$key" label made by AddLabel.
reef::TextLabel* Params(reef::TextLabel* label, std::vector<std::string> params);
// A rolling number whose text template is the text of `key` in the current language.
void RollFormat(UIRollNumber* roll, std::string_view key);

}  // namespace popup_parts
