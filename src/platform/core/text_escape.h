// Text fit for a terminal or the log, whatever bytes it came from.
#pragma once

#include <string>
#include <string_view>

namespace reef {

// Valid UTF-8 without control characters stays as it is; every other byte is written as
// \xNN (a tab as \t, a line break as \n).
std::string EscapeText(std::string_view text);

}  // namespace reef
