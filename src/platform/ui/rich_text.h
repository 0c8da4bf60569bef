// Rich-text tags of text labels: <b>, <i>, <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA>
// and <color=name>, each closed by </b>, </i>, </size>, </color>. Tags nest. A tag that is
// malformed, unknown, never closed, or closed out of order is shown as plain text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace reef {

// A stretch of the plain text in one style.
struct TextStyleRun {
    uint32_t begin = 0, end = 0;  // byte range of the plain text
    Color color;                  // meaningful when hasColor
    bool hasColor = false;        // false: the label's colour
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the label's font size
    bool SameStyle(const TextStyleRun& o) const {
        return hasColor == o.hasColor && (!hasColor || color == o.color) && bold == o.bold &&
               italic == o.italic && size == o.size;
    }
};

// Splits `source` into the text without tags and the runs that cover it in order (no runs
// for an empty text). Never fails: anything that is not a well-formed tag pair stays text.
void ParseRichText(std::string_view source, std::string& plain, std::vector<TextStyleRun>& runs);
// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", …; case-insensitive).
bool ParseTagColor(std::string_view value, Color& out);

}  // namespace reef
