/*
 * Changes letter case by ASCII arithmetic, whatever the locale, and cuts text on one or two
 * separators. SplitTwice nests one pass of the piece walker in another and copies each item, so
 * the result does not refer to the input.
 */
#include "core_utils/string_extentions.h"

namespace BrinUtils {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Calls f(piece) for every piece of s between separators, empty pieces included.
template <class F>
void ForEachPiece(std::string_view s, char split, F&& f) {
    size_t start = 0;
    for (;;) {
        size_t end = s.find(split, start);
        if (end == std::string_view::npos) {
            // The text after the last separator is a piece too, so an empty text gives one empty
            // piece.
            f(s.substr(start));
            return;
        }
        f(s.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::string StringExtentions::ToFirstCharUpper(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) out[i] = i == 0 ? Upper(out[i]) : Lower(out[i]);
    return out;
}

std::vector<std::vector<std::string>> StringExtentions::SplitTwice(std::string_view s, char split1,
                                                                   char split2) {
    std::vector<std::vector<std::string>> result;
    ForEachPiece(s, split1, [&](std::string_view piece) {
        // Only empty rows are dropped; empty items stay: "1,||2" cut by '|' and ',' gives
        // {{"1",""},{"2"}}.
        if (piece.empty()) return;
        auto& row = result.emplace_back();
        ForEachPiece(piece, split2, [&](std::string_view item) { row.emplace_back(item); });
    });
    return result;
}

}  // namespace BrinUtils
