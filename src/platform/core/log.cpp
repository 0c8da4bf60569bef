/*
 * Delivers each message at once to stderr, then the log file, then the added sinks in the order
 * they were added. All of them live in one LogState, created on first use. LogCapture is a sink
 * plus a saved stderr setting, and its destructor undoes both.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <utility>

namespace reef {
namespace {

struct LogState {
    std::vector<std::pair<LogSinkId, LogSink>> sinks;
    LogSinkId nextId = 1;
    bool toStderr = true;
    std::FILE* file = nullptr;
    bool writing = false;  // a sink that logs must not recurse forever
};

LogState& State() {
    static LogState s;
    return s;
}

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

LogSinkId Log::AddSink(LogSink sink) {
    auto& s = State();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::RemoveSink(LogSinkId id) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetStderr(bool on) { State().toStderr = on; }

void Log::SetFile(const std::string& path) {
    auto& s = State();
    if (s.file) std::fclose(s.file);
    // When the file can't be opened this stays nullptr and Write skips it.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // A message logged by a sink during delivery is dropped everywhere, stderr and file included,
    // not queued.
    if (s.writing) return;
    s.writing = true;
    if (s.toStderr) {
        // The view need not end in a null character, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
        std::fflush(s.file);
    }
    for (auto& [id, sink] : s.sinks) sink(level, message);
    s.writing = false;
}

// The stderr setting is saved before it changes, so nested captures restore it correctly when they
// end in reverse order.
LogCapture::LogCapture(bool keepStderr) : hadStderr_(State().toStderr) {
    // The sink holds `this`, so it must be removed before the capture goes away. The text is
    // copied because the view may point into a temporary.
    id_ = Log::AddSink([this](LogLevel l, std::string_view t) { entries_.push_back({l, std::string(t)}); });
    if (!keepStderr) Log::SetStderr(false);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
    Log::SetStderr(hadStderr_);
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : entries_)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& e : entries_)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : entries_) n += e.level == level;
    return n;
}

}  // namespace reef
