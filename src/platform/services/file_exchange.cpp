/*
 * Writes a text where the player can find it and reads one back, by two routes chosen at compile
 * time. On the desktop, Offer and Pick both work in the directory Folder settles on, and Pick
 * calls its handler before it returns. In the browser, Pick only stores the handler and opens the
 * picker; the page later calls fm_picked_file, which hands a PickedFile to Deliver, and
 * DeliveryWatch passes it to the handler through RunDelivered in an Update phase. Both halves of
 * that exchange meet in the single slot of Pending, so one pick is tracked at a time.
 */
#include "platform/services/file_exchange.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/data_folder.h"
#include "platform/services/whole_file.h"

namespace reef {
namespace {

namespace fs = std::filesystem;

// An unset variable reads as empty, so callers need only one test for both.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A folder named in user-dirs.dirs: `XDG_DOWNLOAD_DIR="$HOME/Downloads"`.
std::string UserDir(const std::string& name, const std::string& home) {
    std::string config = Env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset; without a home folder either, there is no file
    // to look in.
    if (config.empty() || config[0] != '/') config = home.empty() ? "" : home + "/.config";
    if (config.empty()) return "";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        // The name must start the line, so a line commented out with "#" is passed over.
        if (line.rfind(name + "=", 0) != 0) continue;
        std::string v = line.substr(name.size() + 1);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // With home "/home/u", "$HOME/Downloads" becomes "/home/u/Downloads", while "$HOME/"
        // becomes the home folder itself, which Usable turns down.
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        return v;
    }
    return "";
}

// A usable configured folder: absolute, and not the home folder itself (how xdg-user-dirs
// marks a folder the user turned off).
bool Usable(const std::string& dir, const std::string& home) {
    if (dir.empty() || dir[0] != '/') return false;
    std::error_code ec;
    // A folder that does not exist yet is not equivalent to home, so it passes and Folder can
    // create it.
    return !fs::equivalent(dir, home, ec);
}

// The browser's answer to a pick, waiting for the next frame.
struct Delivery {
    // Empty while no answer waits; RunDelivered goes by this.
    std::optional<PickedFile> file;
    FileExchange::PickHandler handler;
};
Delivery& Pending() {
    static Delivery d;
    return d;
}

class DeliveryWatch final : public EngineService {
  public:
    // A mask with one bit per phase; only Update's is set.
    unsigned Phases() const override { return 1u << static_cast<int>(FramePhase::Update); }
    void OnPhase(FramePhase) override { FileExchange::RunDelivered(); }
};

}  // namespace

std::string FileExchange::Folder() {
    std::string home = Env("HOME");
    for (const char* name : {"XDG_DOWNLOAD_DIR", "XDG_DOCUMENTS_DIR"}) {
        std::string dir = Env(name);
        if (!Usable(dir, home)) dir = UserDir(name, home);
        if (!Usable(dir, home)) continue;
        std::error_code ec;
        // A failure here is not checked itself: the next line decides, and the search moves on
        // when there is still no folder.
        fs::create_directories(dir, ec);
        if (fs::is_directory(dir, ec)) return dir;
    }
    if (!home.empty())
        for (const char* sub : {"/Downloads", "/Documents"}) {
            std::error_code ec;
            if (fs::is_directory(home + sub, ec)) return home + sub;
        }
    return DataFolder();
}

bool FileExchange::Offer(const std::string& name, std::string_view text, std::string& where, std::string& why) {
#ifdef __EMSCRIPTEN__
    where = name;
    // The text is passed with its length because a string_view need not end in a zero byte.
    int ok = EM_ASM_INT({ return Module.fmDownload ? Module.fmDownload(UTF8ToString($0), UTF8ToString($1, $2)) : 0; },
                        name.c_str(), text.data(), static_cast<int>(text.size()));
    if (!ok) why = "the page cannot offer downloads";
    return ok != 0;
#else
    where = (fs::path(Folder()) / name).string();
    return WriteWholeFile(where, text, why);
#endif
}

void FileExchange::Pick(std::string_view prefix, std::string_view suffix, PickHandler onPicked) {
#ifdef __EMSCRIPTEN__
    (void)prefix;
    (void)suffix;
    if (Engine* engine = Engine::CurrentOrNull()) engine->Service<DeliveryWatch>();
    Pending().handler = std::move(onPicked);
    // Drops an answer still waiting from an earlier pick, which would otherwise reach the new
    // handler.
    Pending().file.reset();
    EM_ASM({ if (Module.fmPickFile) Module.fmPickFile(); });
#else
    PickedFile picked;
    const std::string folder = Folder();
    std::string chosen = Env(kPickEnv);
    // A path from the environment is used as given, without the prefix and suffix test.
    if (chosen.empty()) {
        std::error_code ec;
        fs::file_time_type newest{};
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
            std::string file = e.path().filename().string();
            // The length test keeps the subtraction below from wrapping and the two ends from
            // overlapping: "abc" does not match prefix "ab" with suffix "bc", as 3 < 4.
            if (file.size() < prefix.size() + suffix.size() || file.rfind(prefix, 0) != 0 ||
                file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            std::error_code ec2;
            if (!e.is_regular_file(ec2)) continue;
            fs::file_time_type when = e.last_write_time(ec2);
            // Equal times (a coarse clock): the later name, whose stamp is the later one.
            if (chosen.empty() || when > newest || (when == newest && e.path().string() > chosen)) {
                newest = when;
                chosen = e.path().string();
            }
        }
    }
    // When nothing matched, the status stays NotFound and source names the folder that was
    // searched.
    picked.source = chosen.empty() ? folder : chosen;
    if (!chosen.empty()) {
        switch (ReadSmallFile(chosen, kMaxBytes, picked.text, picked.why)) {
            case ReadResult::Read: picked.status = PickedFile::Status::Read; break;
            case ReadResult::Missing: picked.status = PickedFile::Status::NotFound; break;
            case ReadResult::TooLarge:
            case ReadResult::Failed: picked.status = PickedFile::Status::Unreadable; break;
        }
    }
    if (onPicked) onPicked(picked);
#endif
}

void FileExchange::Deliver(PickedFile file) {
    Pending().file = std::move(file);
    if (Engine* engine = Engine::CurrentOrNull()) engine->Service<DeliveryWatch>();
}

void FileExchange::RunDelivered() {
    Delivery& d = Pending();
    if (!d.file) return;
    PickedFile file = std::move(*d.file);
    // Emptied before the handler runs, so a file delivered during the call is kept for a later
    // run.
    d.file.reset();
    if (d.handler) d.handler(file);
}

}  // namespace reef

#ifdef __EMSCRIPTEN__
extern "C" {
// The page's file picker chose a file (tools/web/pre.js): its name and text, or an empty
// text with tooLarge set when the page did not read it (too large, or a read error).
EMSCRIPTEN_KEEPALIVE void fm_picked_file(const char* name, const char* text, int tooLarge) {
    reef::PickedFile f;
    // The name and text are copied into strings, so the page's buffers need not outlive this call.
    f.source = name ? name : "";
    if (tooLarge) {
        f.status = reef::PickedFile::Status::Unreadable;
        f.why = "the page did not read it (too large, or a read error)";
    } else {
        f.status = reef::PickedFile::Status::Read;
        f.text = text ? text : "";
    }
    reef::FileExchange::Deliver(std::move(f));
}
}
#endif
