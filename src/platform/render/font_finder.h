// Finds the interface font: a CJK face that covers Simplified Chinese, through fontconfig.
#pragma once

#include <optional>
#include <string>

namespace reef {

struct FontFace {
    std::string file;
    int index = 0;  // face inside a collection (.ttc)
    std::string family;
};

// The families tried, best first.
inline constexpr const char* kCjkFamilies[] = {"Noto Sans CJK SC", "WenQuanYi Micro Hei"};

// The first installed family of kCjkFamilies (bold asks for its bold face); nothing, with
// a message naming the packages to install in *error, when none is installed.
std::optional<FontFace> FindCjkFont(bool bold = false, std::string* error = nullptr);

// Frees fontconfig's configuration and caches (at exit, after the last lookup).
void ReleaseFontLookup();

}  // namespace reef
