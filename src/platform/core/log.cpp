/*
 * Sends messages to stderr, then the file, then the sinks in the order they were added, all held
 * in one shared LogState. Write counts the bytes it puts in the file and, at the bound, closes it
 * and lets OpenFile move it aside and start anew. LogCapture registers a sink for its own lifetime
 * and answers queries from the entries that sink stored.
 */
#include "platform/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/core/own_file.h"

namespace reef {
namespace {

struct LogState {
    std::vector<std::pair<LogSinkId, LogSink>> sinks;
    LogSinkId nextId = 1;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string path;
    size_t maxBytes = 0;
    size_t bytes = 0;  // in the file now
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

namespace {

// Opens s.path for appending; a file already at the bound is moved aside first.
void OpenFile(LogState& s) {
    // Write has just closed the old stream when it calls this, so a failed open must leave null
    // here; file output then stays off until the next SetFile.
    s.file = nullptr;
    int fd = OpenOwnFile(s.path, O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0) return;
    off_t size = lseek(fd, 0, SEEK_END);
    if (size > 0 && static_cast<size_t>(size) >= s.maxBytes) {
        close(fd);
        std::rename(s.path.c_str(), (s.path + ".1").c_str());
        // O_TRUNC empties the file even if the rename failed, so the bound still holds.
        fd = OpenOwnFile(s.path, O_WRONLY | O_CREAT | O_APPEND | O_TRUNC);
        if (fd < 0) return;
        size = 0;
    }
    s.file = fdopen(fd, "a");
    // fdopen takes over the descriptor only on success.
    if (!s.file) close(fd);
    s.bytes = size > 0 ? static_cast<size_t>(size) : 0;
}

}  // namespace

void Log::SetFile(const std::string& path, size_t maxBytes) {
    auto& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    s.maxBytes = maxBytes > 0 ? maxBytes : 1;
    if (!path.empty()) OpenFile(s);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // A message logged from inside a sink is dropped everywhere, stderr and file included.
    if (s.writing) return;
    s.writing = true;
    if (s.toStderr) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (s.file) {
        int n = std::fprintf(s.file, "[%s] %.*s\n", LevelName(level),
                             static_cast<int>(message.size()), message.data());
        std::fflush(s.file);
        if (n > 0) s.bytes += static_cast<size_t>(n);
        // Checked after the write, so a message stays whole in one file: with a bound of 100, a
        // 20-byte line on top of 90 makes 110 and then rotates.
        if (s.bytes >= s.maxBytes) {
            std::fclose(s.file);
            OpenFile(s);
        }
    }
    for (auto& [id, sink] : s.sinks) sink(level, message);
    s.writing = false;
}

// Captures that overlap must end in reverse order, since each restores the stderr setting it
// found.
LogCapture::LogCapture(bool keepStderr) : hadStderr_(State().toStderr) {
    id_ = Log::AddSink([this](LogLevel l, std::string_view t) { entries_.push_back({l, std::string(t)}); });
    if (!keepStderr) Log::SetStderr(false);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
    Log::SetStderr(hadStderr_);
}

bool LogCapture::Contains(std::string_view text) const {
    // An empty text matches any entry, so it only asks whether something was captured.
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
