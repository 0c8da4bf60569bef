// A text file of the content: tables (CSV), documents, JSON.
#pragma once

#include <string>

namespace reef {

struct TextAsset {
    std::string name;  // file name without extension ("fish" for config/fish.csv)
    std::string text;  // the file's bytes, a leading UTF-8 byte-order mark removed
};

}  // namespace reef
