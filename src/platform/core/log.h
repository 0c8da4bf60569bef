// The engine log: info, warning and error messages with pluggable sinks.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace reef {

enum class LogLevel { Info, Warning, Error };

using LogSinkId = int;
using LogSink = std::function<void(LogLevel, std::string_view)>;

class Log {
public:
    // Adds a sink that receives every message; returns an id for RemoveSink.
    static LogSinkId AddSink(LogSink sink);
    static void RemoveSink(LogSinkId id);
    // The built-in sink that writes to stderr; on by default.
    static void SetStderr(bool on);
    // Also append every message to this file (empty path: stop). A link at path is not
    // followed. The file stays bounded: once it holds maxBytes it becomes "<path>.1"
    // (replacing the one before) and a fresh file starts.
    static void SetFile(const std::string& path, size_t maxBytes = kMaxFileBytes);
    static constexpr size_t kMaxFileBytes = 1 << 20;

    static void Write(LogLevel level, std::string_view message);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
};

// Collects messages while alive (tests); also silences stderr unless asked not to.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(bool keepStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    // True when some message of this level (any level when omitted) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    LogSinkId id_;
    bool hadStderr_;
};

}  // namespace reef
