/*
 * Answers application-level requests (opening addresses, quitting, clipboard, screen and device
 * facts) from one process-wide state that setters can override. An address is checked first, then
 * goes to an installed opener or to a spawned xdg-open. A detached thread waits for that process
 * and only queues how it ended, under a mutex. A per-frame engine service drains the queue on the
 * main thread, where the failure step runs. The rest of the state has no lock, so it belongs to
 * one thread.
 */
#include "platform/services/app_services.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/engine.h"
#include "platform/core/log.h"

extern char** environ;

namespace reef {
namespace {

// Failure steps of system openers that have ended badly, filled by their reaper threads.
// Never destroyed: a reaper may still finish while the process exits.
struct OpenerEnd {
    int id = 0;
    std::string why;  // empty when the opener succeeded
};
struct OpenerFailures {
    std::mutex mutex;
    std::vector<OpenerEnd> ended;  // filled by the reapers
    // Main thread only: the url and failure step of each opener still running, by id.
    std::map<int, std::pair<std::string, std::function<void()>>> running;
    // A counter identifies openers because the system may reuse a pid once its process is reaped.
    int nextId = 0;
};
OpenerFailures& Failures() {
    static auto* f = new OpenerFailures;
    return *f;
}

// Hands the failures over to the main thread once a frame.
class OpenerWatch final : public EngineService {
  public:
    unsigned Phases() const override { return 1u << static_cast<int>(FramePhase::Update); }
    void OnPhase(FramePhase) override { AppServices::RunOpenerFailures(); }
};

struct State {
    AppServices::UrlOpener opener;
    std::function<void()> quitHandler;
    bool quitRequested = false;
    std::string clipboard;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string model;  // override; empty: detect
    std::optional<SystemLanguage> language;
    int targetFrameRate = 60;
    Vec3 acceleration;
    std::optional<bool> canQuit;  // override; none: the platform's answer
};

State& S() {
    static State s;
    return s;
}

// The DMI product name when it names something; firmware often leaves a placeholder.
std::string DetectModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    // Only the first line counts, and its trailing spaces and carriage returns must go because the
    // placeholders are compared exactly.
    std::getline(in, name);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
    for (std::string_view placeholder : {"", "To be filled by O.E.M.", "System Product Name",
                                         "Default string", "None", "Not Specified"})
        if (name == placeholder) return "Desktop";
    return name;
}

// Only s is folded to lower case, and only its ASCII letters, so prefix must already be lower
// case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool AppServices::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > 4096) return false;
    // Spaces, control characters and non-ASCII bytes are refused whether char is signed or not;
    // FileUrl percent-encodes them beforehand.
    for (char c : url)
        if (c < 0x21 || c > 0x7e) return false;
    for (std::string_view web : {"http://", "https://"}) {
        // A host must follow: "http:///etc" is no web address.
        if (StartsWithNoCase(url, web)) return url.size() > web.size() && url[web.size()] != '/';
    }
    // The prefix is 7 characters long, so at least one more must follow.
    return StartsWithNoCase(url, "file://") && url.size() > 7;
}

std::string AppServices::FileUrl(std::string_view absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char ch : absolutePath) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += ch;
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

bool AppServices::OpenUrl(std::string_view url, std::function<void()> onFailed) {
    // Runs the step at once, so when OpenUrl returns false the step has already run.
    auto failed = [&] {
        if (onFailed) onFailed();
        return false;
    };
    if (!IsOpenableUrl(url)) {
        Log::Warning("app: refused to open \"{}\": only http, https and file addresses open", url);
        return failed();
    }
    const std::string address(url);
    if (S().opener) return S().opener(address) || failed();
    // Requested before the spawn, since this service is what collects the result. Without a
    // current engine, something else must call RunOpenerFailures.
    if (Engine* engine = Engine::CurrentOrNull()) engine->Service<OpenerWatch>();
    // onFailed is passed as a copy; moving it would leave failed() with nothing to run if the
    // spawn fails. True means only that the opener started, and the step may still run in a later
    // frame.
    return SpawnXdgOpen(address, onFailed) || failed();
}

void AppServices::RunOpenerFailures() {
    std::vector<OpenerEnd> ended;
    {
        // The lock covers just the swap, so failure steps run without it and reapers are not held
        // up.
        std::lock_guard lock(Failures().mutex);
        ended.swap(Failures().ended);
    }
    for (const OpenerEnd& e : ended) {
        auto it = Failures().running.find(e.id);
        if (it == Failures().running.end()) continue;
        // Taken out of the map before the step runs, because the step may call OpenUrl and add a
        // new entry.
        auto [url, onFailed] = std::move(it->second);
        Failures().running.erase(it);
        // Successful ends are queued too, so that their running entry is dropped.
        if (e.why.empty()) continue;
        Log::Warning("app: xdg-open could not open {} ({})", url, e.why);
        if (onFailed) onFailed();
    }
}

// An opener that has exited still counts until RunOpenerFailures collects it.
int AppServices::OpenersRunning() { return static_cast<int>(Failures().running.size()); }

void AppServices::SetUrlOpener(UrlOpener opener) { S().opener = std::move(opener); }

bool AppServices::SpawnXdgOpen(const std::string& url, std::function<void()> onFailed) {
#ifdef __EMSCRIPTEN__
    // The page opens it in a new tab (content documents are served beside the page).
    (void)onFailed;
    // A page without this hook yields 0, which OpenUrl treats as a failure.
    return EM_ASM_INT({ return Module.fmOpenUrl ? Module.fmOpenUrl(UTF8ToString($0)) : 0; },
                      url.c_str()) != 0;
#endif
    std::string program = "xdg-open";
    // argv needs writable strings, hence the copies. No shell is involved, so characters such as &
    // in the address have no special meaning.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); err != 0) {
        Log::Error("app: cannot start xdg-open: {}", std::strerror(err));
        return false;
    }
    const int id = ++Failures().nextId;
    // Recorded before the thread starts, so the result finds its entry. The reaper gets only the
    // pid and id and never touches this map.
    Failures().running[id] = {url, std::move(onFailed)};
    // xdg-open may live as long as the browser it starts; reap it without waiting here.
    // How it ended goes back to the main thread, which logs it and runs the failure step.
    std::thread([pid, id] {
        int status = 0;
        OpenerEnd end{id, {}};
        if (waitpid(pid, &status, 0) != pid)
            end.why = "lost track of it";
        else if (WIFSIGNALED(status))
            end.why = "signal " + std::to_string(WTERMSIG(status));
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            end.why = "exit code " + std::to_string(WEXITSTATUS(status));
        std::lock_guard lock(Failures().mutex);
        Failures().ended.push_back(std::move(end));
    }).detach();
    return true;
}

void AppServices::ShowPageNotice(std::string_view text) {
#ifdef __EMSCRIPTEN__
    // tools/web/pre.js draws it.
    std::string t(text);
    EM_ASM({ if (Module.fmShowNotice) Module.fmShowNotice(UTF8ToString($0)); }, t.c_str());
#else
    (void)text;
#endif
}

void AppServices::SetPageLanguage(std::string_view tag) {
#ifdef __EMSCRIPTEN__
    // The copy ends in a null byte, which UTF8ToString relies on and a string_view does not
    // promise.
    std::string t(tag);
    EM_ASM({ if (Module.fmSetLanguage) Module.fmSetLanguage(UTF8ToString($0)); }, t.c_str());
#else
    (void)tag;
#endif
}

bool AppServices::CanQuit() {
    // The optional keeps an override of false apart from no override at all.
    if (S().canQuit) return *S().canQuit;
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

void AppServices::SetCanQuit(std::optional<bool> canQuit) { S().canQuit = canQuit; }

void AppServices::Quit() {
    // Set before the handler runs, so a handler that asks QuitRequested sees true. It stays set
    // until Reset.
    S().quitRequested = true;
    if (S().quitHandler) S().quitHandler();
}

bool AppServices::QuitRequested() { return S().quitRequested; }

void AppServices::SetQuitHandler(std::function<void()> handler) {
    S().quitHandler = std::move(handler);
}

bool AppServices::SetClipboardText(std::string_view text) {
    // The local copy is updated first and kept even if the system clipboard refuses; ClipboardText
    // falls back to it.
    S().clipboard = std::string(text);
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(S().clipboard.c_str()) != 0) {
        Log::Warning("app: cannot set the system clipboard: {}", SDL_GetError());
        return false;
    }
    return true;
}

std::string AppServices::ClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL allocated this text, so SDL must free it, after the copy is made.
        SDL_free(text);
        return out;
    }
    return S().clipboard;
}

int AppServices::ScreenWidth() { return S().screenWidth; }
int AppServices::ScreenHeight() { return S().screenHeight; }

void AppServices::SetScreenSize(int width, int height) {
    S().screenWidth = width;
    S().screenHeight = height;
}

std::string AppServices::DeviceModel() {
    // The detected name is cached in the override's field, so setting an empty model makes the
    // next call detect again.
    if (S().model.empty()) S().model = DetectModel();
    return S().model;
}

void AppServices::SetDeviceModel(std::string model) { S().model = std::move(model); }

SystemLanguage AppServices::DeviceLanguage() {
    // Unlike the model, the environment's answer is not cached.
    return S().language ? *S().language : LanguageFromEnvironment();
}

void AppServices::SetDeviceLanguage(std::optional<SystemLanguage> language) {
    S().language = language;
}

int AppServices::TargetFrameRate() { return S().targetFrameRate; }
void AppServices::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

Vec3 AppServices::Acceleration() { return S().acceleration; }
void AppServices::SetAcceleration(Vec3 g) { S().acceleration = g; }

// Drops overrides, handlers and the installed opener together. Openers still running are kept
// elsewhere, so their failure steps can still fire afterwards.
void AppServices::Reset() { S() = State{}; }

}  // namespace reef
