// Finds the interface font: a CJK face that covers Simplified Chinese, through fontconfig
// (the browser build has its own, see kBrowserFontRegular); and other fonts by family.
#pragma once

#include <optional>
#include <string>

namespace reef {

struct FontFace {
    std::string file;
    int index = 0;  // face inside a collection (.ttc)
    std::string family;
};

// The browser build's fonts, preloaded with the page's content.
inline constexpr const char* kBrowserFontRegular = "/fonts/ui-regular.otf";
inline constexpr const char* kBrowserFontBold = "/fonts/ui-bold.otf";

// The families tried, best first.
inline constexpr const char* kCjkFamilies[] = {"Noto Sans CJK SC", "WenQuanYi Micro Hei"};

// The first installed family of kCjkFamilies (bold asks for its bold face); nothing, with
// a message naming the packages to install in *error, when none is installed.
std::optional<FontFace> FindCjkFont(bool bold = false, std::string* error = nullptr);

// An installed font family by its exact name (its bold face with `bold`); nothing when no
// installed font has that family name (and always in the browser build, which has only the
// interface font).
std::optional<FontFace> FindFontFamily(const char* family, bool bold = false);

// Frees fontconfig's configuration and caches (at exit, after the last lookup).
void ReleaseFontLookup();

}  // namespace reef
