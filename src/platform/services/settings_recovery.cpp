/*
 * Turns unsaved setting changes into one JSON object and back. Writing gathers the clear flag, the
 * typed values and the deleted keys, then hands the text to WriteWholeFile; reading checks each
 * value against its type tag while it rebuilds the PendingChanges. ValueJson and ValueFrom mirror
 * each other, so a change to one format needs the same change in the other. Nothing is shared
 * between calls, and SqliteSettings removes the file only after committing what it held.
 */
#include "platform/services/settings_recovery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/services/whole_file.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

Json ValueJson(const SettingValue& v) {
    if (auto* i = std::get_if<int64_t>(&v)) return Json{{"type", "int"}, {"value", *i}};
    // Doubles as text: JSON has no form for infinity, and the shortest form reads back exactly.
    if (auto* d = std::get_if<double>(&v)) return Json{{"type", "float"}, {"value", fmt::format("{}", *d)}};
    return Json{{"type", "string"}, {"value", std::get<std::string>(v)}};
}

std::optional<SettingValue> ValueFrom(const Json& j) {
    if (!j.is_object() || !j.contains("type") || !j.contains("value")) return std::nullopt;
    const Json& type = j["type"];
    const Json& value = j["value"];
    if (type == "int" && value.is_number_integer()) return SettingValue(value.get<int64_t>());
    if (type == "float" && value.is_string()) {
        const std::string& t = value.get_ref<const std::string&>();
        char* end = nullptr;
        double d = std::strtod(t.c_str(), &end);
        // The whole text must be a number: "1.5x" stops at the x and is refused, as is an empty
        // text, while "inf" reads back as infinity.
        if (end == t.c_str() || *end != '\0') return std::nullopt;
        return SettingValue(d);
    }
    if (type == "string" && value.is_string()) return SettingValue(value.get<std::string>());
    return std::nullopt;
}

}  // namespace

std::string RecoveryPath(const std::string& storePath) { return storePath + ".recovery"; }

bool WriteRecoveryFile(const std::string& path, const PendingChanges& changes, std::string& why) {
    Json j = Json::object();
    j["clearAll"] = changes.clearAll;
    Json set = Json::array();
    for (const auto& [key, value] : changes.set) {
        Json e = ValueJson(value);
        // The key joins the value's own object, giving for example
        // {"type":"int","value":3,"key":"volume"}.
        e["key"] = key;
        set.push_back(std::move(e));
    }
    j["set"] = std::move(set);
    j["deleted"] = changes.deleted;
    // By default dump throws on text that is not valid UTF-8; here the bad bytes become U+FFFD.
    std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);

    return WriteWholeFile(path, text, why);
}

std::optional<PendingChanges> ReadRecoveryFile(const std::string& path, std::string& why) {
    why.clear();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        why = fmt::format("{}: {}", path, std::strerror(errno));
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(fd);
    // With exceptions off, broken JSON yields a discarded value, which the is_object test below
    // turns away.
    Json j = Json::parse(text, nullptr, false);
    auto bad = [&](const char* what) {
        why = fmt::format("{}: {}", path, what);
        return std::nullopt;
    };
    if (!j.is_object() || !j.contains("set") || !j["set"].is_array()) return bad("not a recovery file");
    PendingChanges out;
    out.clearAll = j.value("clearAll", false);
    for (const Json& e : j["set"]) {
        auto v = ValueFrom(e);
        // One unreadable entry rejects the whole file, so changes are never taken in by halves.
        if (!v || !e.contains("key") || !e["key"].is_string()) return bad("a value that cannot be read");
        out.set[e["key"].get<std::string>()] = std::move(*v);
    }
    if (j.contains("deleted") && j["deleted"].is_array())
        for (const Json& k : j["deleted"])
            if (k.is_string()) out.deleted.insert(k.get<std::string>());
    return out;
}

bool RemoveRecoveryFile(const std::string& path) {
    // A file already gone counts as removed, so repeating the call does no harm.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return false;
    SyncPath(FolderOf(path), O_RDONLY | O_DIRECTORY);
    return true;
}

}  // namespace reef
