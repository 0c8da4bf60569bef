// Small string operations of the kit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace BrinUtils {

class StringExtentions {
  public:
    // The first character in upper case, the rest in lower case ("hELLO" -> "Hello").
    // Only ASCII letters change case; other characters are kept as they are.
    static std::string ToFirstCharUpper(std::string_view s);
    // Cuts at every split1, then each non-empty piece at every split2:
    // "1|2,3|4" with ',' and '|' gives {{"1","2"},{"3","4"}}.
    static std::vector<std::vector<std::string>> SplitTwice(std::string_view s, char split1,
                                                            char split2);
};

}  // namespace BrinUtils
