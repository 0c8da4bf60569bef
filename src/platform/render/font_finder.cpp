/*
 * Resolves a font family and weight to a font file and face index, or to nothing. The browser
 * build derives fixed paths and checks them with stat, while the other build queries fontconfig
 * through Match and refuses substitutes. FindCjkFont fills in the error text only when it fails,
 * and the caller may pass null for it.
 */
#include "platform/render/font_finder.h"

#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include <sys/stat.h>
#else
#include <fontconfig/fontconfig.h>
#endif

namespace reef {

#ifdef __EMSCRIPTEN__

// The browser build ships subsets of the interface font with its content
// (tools/web/prepare_content.py); there is no font lookup.
std::optional<FontFace> FindCjkFont(bool bold, std::string* error) {
    const char* file = bold ? kBrowserFontBold : kBrowserFontRegular;
    struct stat st {};
    if (stat(file, &st) != 0) {
        if (error) *error = std::string("the page's font ") + file + " is missing";
        return std::nullopt;
    }
    // Either weight reports the first entry of kCjkFamilies as its family.
    return FontFace{file, 0, kCjkFamilies[0]};
}

// Other families ship as /fonts/<family without spaces>-Regular.ttf (or -Bold.ttf).
std::optional<FontFace> FindFontFamily(const char* family, bool bold) {
    if (!family || !*family) return std::nullopt;
    std::string file = "/fonts/";
    for (const char* c = family; *c; ++c)
        if (*c != ' ') file += *c;
    // The search starts at 7, just past the "/fonts/" prefix, so it sees only slashes that came
    // from the family name. Such names are refused, which keeps the path directly inside that
    // directory.
    if (file.find('/', 7) != std::string::npos || file.find("..") != std::string::npos)
        return std::nullopt;
    file += bold ? "-Bold.ttf" : "-Regular.ttf";
    struct stat st {};
    if (stat(file.c_str(), &st) != 0) return std::nullopt;
    return FontFace{file, 0, family};
}

// The browser lookup keeps no state, so there is nothing to release.
void ReleaseFontLookup() {}

#else

namespace {

// fontconfig answers every query with its nearest font; accept it only when one of its
// family names is the family asked for.
std::optional<FontFace> Match(const char* family, bool bold) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions must run before FcFontMatch: they apply the configuration's rules and
    // fill in the properties the query left unset.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return std::nullopt;

    std::optional<FontFace> face;
    FcChar8* name = nullptr;
    // A font can carry several family names, so each is compared in turn until one is equal, case
    // included, or the list ends. The weight only steers the query and is not checked here.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (std::strcmp(reinterpret_cast<const char*>(name), family) != 0) continue;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // Picks the face within a collection file; index stays 0 when the pattern has none.
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            face = FontFace{reinterpret_cast<const char*>(file), index, family};
        }
        break;
    }
    // The name and file strings belong to this pattern, so it is destroyed only after the loop has
    // finished with them.
    FcPatternDestroy(match);
    return face;
}

}  // namespace

std::optional<FontFace> FindCjkFont(bool bold, std::string* error) {
    if (!FcInit()) {
        if (error) *error = "fontconfig could not be initialised";
        return std::nullopt;
    }
    // The order of kCjkFamilies is the order of preference: the first family that Match accepts
    // wins.
    for (const char* family : kCjkFamilies)
        if (auto f = Match(family, bold)) return f;
    if (error)
        *error =
            "no Chinese font found: install fonts-noto-cjk (Noto Sans CJK SC) or "
            "fonts-wqy-microhei (WenQuanYi Micro Hei)";
    return std::nullopt;
}

// Unlike FindCjkFont, this tries only the one family and gives no reason on failure.
std::optional<FontFace> FindFontFamily(const char* family, bool bold) {
    if (!FcInit()) return std::nullopt;
    return Match(family, bold);
}

// Frees fontconfig's global state. Match destroys its own patterns before returning, so none of
// them outlive this call, and a later lookup starts with FcInit again.
void ReleaseFontLookup() { FcFini(); }

#endif

}  // namespace reef
