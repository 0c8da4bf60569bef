// Helpers shared by the content tests: where the content lives and small file readers.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace content_test {

// The assembled content root (set by the test runner), or the build's own.
inline std::filesystem::path ContentDir() {
    const char* dir = std::getenv("FM_CONTENT_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(FM_TEST_CONTENT_DIR);
}

// The source checkout (set by the test runner).
inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("FM_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(FM_TEST_SOURCE_DIR);
}

// Whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Plain comma-separated rows (the shipped table uses no quoting); CR before LF is dropped.
inline std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream cellIn(line);
        while (std::getline(cellIn, cell, ',')) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        rows.push_back(cells);
    }
    return rows;
}

struct PngSize {
    int width = 0;
    int height = 0;
};

// Width and height from a PNG's header; zero size when the file is not a PNG.
inline PngSize ReadPngSize(const std::filesystem::path& path) {
    const std::string bytes = ReadFile(path);
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {};
    }
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
        return static_cast<int>(v);
    };
    return {be32(16), be32(20)};
}

}  // namespace content_test
