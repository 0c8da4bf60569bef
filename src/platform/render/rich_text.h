// Rich-text tags of labels: <color=#RRGGBB[AA]> or <color=name>, <b>, <i>, and their closing
// tags. Anything else that looks like a tag is shown as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace reef {

struct TextRun {
    std::string text;
    Color color;          // the label's colour unless a tag set one
    bool colored = false; // a colour tag applies
    bool bold = false;
    bool italic = false;
};

// Splits text into runs of one style; `base` is the colour outside colour tags.
void ParseRichText(std::string_view text, Color base, std::vector<TextRun>& out);
// True when the text holds a tag ParseRichText understands.
bool HasRichTags(std::string_view text);
// "#FFD700", "#FFD70080", "red" …; false for anything else.
bool ParseTagColor(std::string_view value, Color& out);

}  // namespace reef
