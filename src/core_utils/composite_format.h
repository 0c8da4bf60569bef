// Composite formatting of text parameters: "{index[,alignment][:format]}" items filled from
// a list of texts, "{{" and "}}" for literal braces. A parameter that reads as a number takes
// the standard numeric formats (D, F, N, E, G with a precision: "{0:D2}", "{0:F1}", "{0:N0}");
// any other parameter, or any other format, is inserted as it is. The alignment pads with
// spaces to that many characters, on the left when positive, on the right when negative.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace BrinUtils {

// The filled text, or nothing when the text is malformed or names a missing parameter.
std::optional<std::string> CompositeFormat(std::string_view text, std::span<const std::string> parameters);

}  // namespace BrinUtils
