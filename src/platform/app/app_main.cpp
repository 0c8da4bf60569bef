#include "platform/app/app_main.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/app/app_options.h"
#include "platform/app/app_window.h"
#include "platform/app/automation_runner.h"
#include "platform/app/browser_loop.h"
#include "platform/app/check_scene.h"
#include "platform/app/engine_host.h"
#include "platform/app/frame_bench.h"
#include "platform/app/frame_pacer.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer_audio.h"
#include "platform/audio/opening_audio.h"
#include "platform/audio/silent_audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_finder.h"
#include "platform/render/render_target.h"
#include "platform/render/ttf_metrics.h"
#include "platform/services/app_services.h"
#include "platform/services/data_folder.h"
#include "platform/services/datetime_text.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/services/settings_recovery.h"


namespace reef {

namespace {

// How long --bench-frames waits for the loading scene to end before it gives up.
constexpr int kBenchLoadingSeconds = 30;

using Clock = std::chrono::steady_clock;

// Draws each frame in the engine's render phase, when enabled.
class FrameDrawer final : public EngineService {
  public:
    std::function<void()> draw;
    unsigned Phases() const override { return 1u << static_cast<int>(FramePhase::Render); }
    void OnPhase(FramePhase) override {
        if (draw) draw();
    }
};

// FM_TRACE_START=1 prints each step of the start on stderr, in milliseconds since the start
// (for measuring where the start goes; off otherwise).
class StartTrace {
  public:
    explicit StartTrace(Clock::time_point started)
        : started_(started), on_(std::getenv("FM_TRACE_START") != nullptr) {}
    void Mark(const char* step) const {
        if (on_)
            fmt::print(stderr, "start: {:<22} {:7.1f} ms\n", step,
                       std::chrono::duration<double, std::milli>(Clock::now() - started_).count());
    }

  private:
    Clock::time_point started_;
    bool on_;
};

volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int) { g_stopSignal = 1; }

// SDL, TTF and the audio backend, shut down in reverse on every way out.
struct SdlSession {
    SdlSession() {
        SDL_SetMainReady();
        SDL_Init(0);
        TTF_Init();
    }
    ~SdlSession() {
        Audio::Shutdown();
        TTF_Quit();
        SDL_Quit();
    }
};

// The interface font and the game's other font families looked up on a thread of its own
// (fontconfig reads its configuration and caches first, tens of milliseconds), beside the
// rest of the start. Only file names are found here: a font's files open when text first
// needs it.
class FontLookup {
#ifdef __EMSCRIPTEN__
    static constexpr std::launch kLookupLaunch = std::launch::deferred;  // no threads there
#else
    static constexpr std::launch kLookupLaunch = std::launch::async;
#endif

  public:
    struct Named {
        std::string family;
        std::optional<FontFace> regular, bold;
    };
    struct Found {
        std::optional<FontFace> regular, bold;
        std::string error;
        std::vector<Named> named;
    };
    explicit FontLookup(std::vector<std::string> families)
        : task_(std::async(kLookupLaunch, [families = std::move(families)] {
              Found f;
              f.regular = FindCjkFont(false, &f.error);
              if (f.regular) f.bold = FindCjkFont(true);
              for (const std::string& family : families) {
                  Named n{family, FindFontFamily(family.c_str(), false),
                          FindFontFamily(family.c_str(), true)};
                  // A family without a bold face answers with its regular one: bold is
                  // then made by the renderer.
                  if (n.bold && n.regular && n.bold->file == n.regular->file) n.bold.reset();
                  f.named.push_back(std::move(n));
              }
              return f;
          })) {}
    // Waits for the lookup; fontconfig lets go of its caches after it.
    ~FontLookup() {
        if (task_.valid()) {
            task_.wait();
            ReleaseFontLookup();
        }
    }
    FontLookup(const FontLookup&) = delete;
    FontLookup& operator=(const FontLookup&) = delete;
    Found Take() {
        Found f = task_.get();
        ReleaseFontLookup();
        return f;
    }

  private:
    std::future<Found> task_;
};

// The name a program was started by ("/usr/games/fishmerge" → "fishmerge").
std::string ProgramName(const char* argv0) {
    const std::string path = argv0 && *argv0 ? argv0 : "reef";
    const std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? "reef" : name;
}

// Says why the game will not start: on the terminal, and in the window when there is one.
void Refuse(AppWindow& window, const std::string& program, const std::string& message, const char* playerText) {
    fmt::print(stderr, "{}: {}\n", program, message);
    Log::Error("{}", message);
    if (SDL_Window* w = window.Window()) {
        std::string text = std::string(playerText) + "\n\n" + message;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, SDL_GetWindowTitle(w), text.c_str(), w);
    }
}

}  // namespace

int AppMain(int argc, char** argv, const AppConfig& config) {
    const auto started = Clock::now();
    const StartTrace trace(started);
    // The program's name opens its messages and names its data folder, log and lock.
    const std::string program = config.name.empty() ? ProgramName(argc > 0 ? argv[0] : nullptr) : config.name;
    OptionsResult parsed = ParseAppOptions(argc, argv, config.options);
    if (!parsed.error.empty()) {
        fmt::print(stderr, "{}: {} (see --help)\n", program, parsed.error);
        return 2;
    }
    const AppOptions& opt = parsed.options;
    if (opt.help) {
        fmt::print("{}", AppUsage(program, config.options));
        return 0;
    }
    if (opt.version) {
        fmt::print("{} {}\n", program, config.version);
        return 0;
    }
    if (opt.headless && opt.renderer == "gl") {
        fmt::print(stderr, "{}: --renderer gl needs a window; --headless draws in software\n", program);
        return 2;
    }

    // The script is read and checked before anything starts, so a typo costs nothing.
    std::vector<ScriptCommand> script;
    const bool scripted = !opt.scriptFile.empty();  // an empty script still ends the run
    if (scripted) {
        std::string text;
        std::error_code dirError;
        if (std::filesystem::is_directory(opt.scriptFile, dirError)) {
            fmt::print(stderr, "{}: the script {} is a folder, not a file\n", program,
                       EscapeText(opt.scriptFile));
            return 2;
        }
        if (auto bytes = Resources::ReadWholeFile(opt.scriptFile, kMaxScriptBytes)) {
            text = std::move(*bytes);
            if (text.size() > kMaxScriptBytes) {
                fmt::print(stderr, "{}: the script {} is larger than {} KiB; not a script\n", program,
                           EscapeText(opt.scriptFile), kMaxScriptBytes / 1024);
                return 2;
            }
        } else {
            fmt::print(stderr, "{}: cannot read the script {}\n", program, opt.scriptFile);
            return 2;
        }
        ScriptParse sp = ParseScript(text);
        if (!sp.Ok()) {
            fmt::print(stderr, "{}:{}: {}\n", opt.scriptFile, sp.errorLine, sp.error);
            return 2;
        }
        script = std::move(sp.commands);
    }

    // The check scene is always there; every other scene must be registered.
    if (!opt.scene.empty() && opt.scene != kCheckSceneName && !SceneRegistry::Find(opt.scene)) {
        fmt::print(stderr, "{}: no scene named \"{}\" (see --help)\n", program, EscapeText(opt.scene));
        return 2;
    }

    FontLookup fontLookup(config.fontFamilies);  // runs while the window, the save and the content open
    SdlSession sdl;
    trace.Mark("sdl");
    AppWindow window;
    if (!opt.headless) {
        std::string why;
        if (!window.Open(config.title.empty() ? program : config.title, &why)) {
            fmt::print(stderr,
                       "{}: no display available ({}); run with --headless to play without "
                       "a window\n",
                       program, why);
            return 1;
        }
    }

    trace.Mark("window");
    SetAppFolderName(program);
    if (!opt.dataDir.empty()) SetDataFolder(opt.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(DataFolder(), ec);
    if (ec) {
        fmt::print(stderr, "{}: cannot make the data folder {}: {}\n", program, DataFolder(),
                   ec.message());
        return 1;
    }
    // One copy of the game per data folder: two would overwrite each other's progress.
    DataFolderLock::Result lockResult;
    std::string lockWhy;
    auto folderLock = DataFolderLock::Take(DataFolder(), lockResult, lockWhy);
    if (lockResult == DataFolderLock::Result::HeldElsewhere) {
        Refuse(window, program, fmt::format("another copy of the game is already running on the data folder {}; "
                                   "close it first (or start with another --data-dir)",
                                   DataFolder()),
               "游戏已经在运行：另一个窗口正在使用同一份存档，请先关闭它。");
        return 1;
    }
    Log::SetFile(DataFolder() + "/" + AppFolderName() + ".log");
    if (!folderLock) Log::Warning("data folder lock not taken ({})", lockWhy);
    Log::Info("{} {} starting; data in {}", program, config.version, DataFolder());
    trace.Mark("data folder locked");
    if (!opt.contentDir.empty()) Resources::SetRoot(opt.contentDir);
    if (config.checkContent) {
        const std::vector<std::string> problems = config.checkContent();
        if (!problems.empty()) {
            fmt::print(stderr, "{}: the game's content in {} is broken or incomplete:\n", program,
                       Resources::Root());
            constexpr size_t kShown = 20;
            for (size_t i = 0; i < problems.size() && i < kShown; ++i)
                fmt::print(stderr, "  {}\n", EscapeText(problems[i]));
            Log::SetStderr(false);  // the log file gets them all; the terminal has them above
            for (const std::string& p : problems) Log::Error("content: {}", p);
            Log::SetStderr(true);
            if (problems.size() > kShown)
                fmt::print(stderr, "  … and {} more\n", problems.size() - kShown);
            fmt::print(stderr, "{}: reinstall the game (or rebuild its content)\n", program);
            Log::SetFile("");
            return 1;
        }
    }

    trace.Mark("content checked");
    Settings::OpenDefault();
    if (Settings::State() == StoreState::Unreadable) {
        // Never start a fresh game over a save that is there but cannot be read now.
        Refuse(window, program, fmt::format("cannot read the saved game: {}. Nothing was changed; fix the data "
                                   "folder (or close the program holding it) and start again",
                                   Settings::Problem()),
               "无法读取存档，游戏没有改动任何数据。请检查存档文件夹后重新启动。");
        Settings::Close();
        Log::SetFile("");
        return 1;
    }
    if (opt.reset) {
        if (Settings::DeleteAll())
            Log::Info("reset: the save and every setting were deleted");
        else
            Log::Error("reset: the settings could not be deleted");
    }
    if (config.onSettingsOpen) config.onSettingsOpen(opt);
    if (opt.clock)
        WallClock::SetManual(*opt.clock);
    else if (scripted || !opt.screenshotFile.empty())
        WallClock::SetManual(SystemLocalNow());
    if (opt.seed) {
        Random::Seed(*opt.seed);
        if (config.onSeed) config.onSeed(*opt.seed);
    }

    trace.Mark("settings open");
    FontLookup::Found found = fontLookup.Take();
    if (!found.regular) {
        fmt::print(stderr, "{}: {}\n", program, found.error);
        Log::SetFile("");
        return 1;
    }
    FontSet fonts(*found.regular, found.bold);
    for (FontLookup::Named& n : found.named) {
        if (n.regular)
            fonts.Add(n.family, std::move(*n.regular), std::move(n.bold));
        else
            Log::Warning("font \"{}\" is not installed; its texts are drawn in the interface font",
                         n.family);
    }
    trace.Mark("fonts found");

    std::unique_ptr<RenderTarget> target =
        opt.headless ? MakeOffscreenTarget()
                     : MakeWindowTarget(window.Window(), opt.renderer, opt.benchFrames == 0);
    if (!target) return 1;
    trace.Mark("renderer");
    if (!opt.headless) {
        // The sound device opens on a thread while the first frame is made; what plays before
        // it is there starts on it when it is (see OpeningAudio). SDL's video is up by now, so
        // the audio start on that thread changes nothing this one uses.
        Audio::SetBackend(std::make_unique<OpeningAudio>(
            [](std::string* problem) { return OpenMixerAudio(problem); }));
    } else {
        Log::Info("audio: {}", Audio::Backend().Name());
    }

    InstallTextMetrics(fonts);
    RenderContext ctx(target->Renderer(), &fonts);
    CanvasRenderer canvas(ctx);
    int exitCode = 0;
    {
        Engine engine;
        AppServices::SetQuitHandler([&engine] { engine.RequestQuit(); });
        bool firstFrame = true;
        // Headless runs draw only for screenshots, except when measuring frames.
        const bool drawEveryFrame = !opt.headless || opt.benchFrames > 0;
        engine.Service<FrameDrawer>().draw = [&] {
            if (!drawEveryFrame) return;
            // An unchanged frame is not drawn again; the output still shows the last one.
            if (firstFrame) trace.Mark("first frame begins");
            if (canvas.DrawFrame(engine)) {
                if (firstFrame) trace.Mark("first frame drawn");
                target->Present();
            }
            if (firstFrame) {
                firstFrame = false;
                trace.Mark("first frame presented");
                if (opt.benchFrames > 0) {
                    fmt::print("FIRST_FRAME\n");
                    std::fflush(stdout);
                }
                Log::Info(
                    "first frame presented {:.0f} ms after start",
                    std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            }
        };
        auto screenshot = [&](const std::string& file) {
            // FM_RECORD_DRAWS=FILE also writes the screenshot's frame as a draw list (see
            // draw_list.h): how bench/floor gets the main screen it replays.
            const char* record = std::getenv("FM_RECORD_DRAWS");
            DrawListWriter recorder(&fonts);
            if (record && *record) ctx.SetRecorder(&recorder);
            ctx.Invalidate();  // a presented back buffer holds nothing to read
            canvas.DrawFrame(engine);
            ctx.SetRecorder(nullptr);
            if (record && *record) std::ofstream(record, std::ios::binary) << recorder.Lines();
            bool ok = target->SavePng(file);
            if (ok) Log::Info("screenshot written to {}", file);
            return ok;
        };

        RegisterCheckScene();
        std::string start = opt.scene.empty() ? config.startScene : opt.scene;
        if (start.empty() || !SceneRegistry::Find(start)) {
            if (!start.empty())
                Log::Warning("no scene \"{}\" is registered; starting the check scene", start);
            start = kCheckSceneName;
        }
        engine.LoadScene(start);
        trace.Mark("scene loaded");
        if (config.onSceneLoaded) config.onSceneLoaded(opt);

        // A closed terminal (SIGHUP) ends the run as politely as SIGTERM: the quit steps run
        // and the leave time is written.
#ifndef __EMSCRIPTEN__  // a page gets no signals
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, OnStopSignal);
#endif
        // A window shown, exposed or resized may have lost its pixels: the next frame is
        // drawn in full even when nothing in the game changed.
        auto onWindowEvent = [](void* user, SDL_Event* e) -> int {
            if (e->type == SDL_WINDOWEVENT) static_cast<RenderContext*>(user)->Invalidate();
            return 0;
        };
        SDL_AddEventWatch(onWindowEvent, &ctx);
        auto pump = [&] {
            if (!opt.headless) window.PumpEvents(engine, ctx.Viewport());
            Audio::Update();
            // The store's state may change between writes: the page's copy to IndexedDB ends later.
            Settings::Poll();
            if (g_stopSignal) engine.RequestQuit();
        };

        if (scripted) {
            EngineHost host(engine, pump, screenshot);
            engine.SetFixedStep(AutomationRunner::kFrame);
            host.Step();  // first frame: every component has started before the first command
            ScriptOutcome out = AutomationRunner(host, opt.scriptFile).Run(script);
            if (!engine.HasQuit() && !opt.screenshotFile.empty() && !screenshot(opt.screenshotFile))
                out.failures++;
            exitCode = out.ExitCode();
        } else if (!opt.screenshotFile.empty()) {
            engine.SetFixedStep(AutomationRunner::kFrame);
            for (int i = 0; i < kScreenshotFrames && !engine.HasQuit(); ++i) {
                pump();
                engine.Step(AutomationRunner::kFrame);
            }
            if (!engine.HasQuit()) exitCode = screenshot(opt.screenshotFile) ? 0 : 1;
        } else if (opt.benchFrames > 0) {
            // Measuring: the first frame, then N more in real time with the pacing off. Every
            // frame is drawn in full, as one in which something moved: the skip of unchanged
            // frames would otherwise measure nothing on a still screen.
            ctx.SetSkipUnchanged(false);
            pump();
            engine.Frame();
            // The figures are the first interactive screen's: the frames of the loading scene
            // (its bar runs in real time) are not counted, nor the first one after it, which
            // makes the new scene's textures.
            if (!config.loadingScene.empty()) {
                const auto giveUp = Clock::now() + std::chrono::seconds(kBenchLoadingSeconds);
                auto loading = [&] {
                    const Scene* s = engine.ActiveScene();
                    return s && s->Name() == config.loadingScene;
                };
                while (!engine.HasQuit() && loading() && Clock::now() < giveUp) {
                    pump();
                    engine.Frame();
                }
                if (loading()) {
                    // A save without the player's consent stops there; nothing to measure.
                    fmt::print(stderr, "{}: --bench-frames: \"{}\" did not end within {} s\n",
                               program, config.loadingScene, kBenchLoadingSeconds);
                    exitCode = 1;
                } else if (!engine.HasQuit()) {
                    pump();
                    engine.Frame();
                }
            }
            if (exitCode == 0) {
                int drawn = 0;
                FrameBenchResult r = RunFrameBench(opt.benchFrames, [&] {
                    pump();
                    engine.Frame();
                    drawn += ctx.Stats().drawn ? 1 : 0;
                });
                r.drawnFrames = drawn;
                if (const Scene* s = engine.ActiveScene()) r.scene = s->Name();
                fmt::print("{}", FormatFrameBench(r));
                std::fflush(stdout);
            }
        } else {
            // Interactive: real time, paced to the target frame rate (vsync usually paces it).
            if (opt.headless) engine.SetFixedStep(AutomationRunner::kFrame);
#ifdef __EMSCRIPTEN__
            // The page's frame callback paces it; the store syncs itself after each write.
            RunBrowserLoop(engine, ctx.Viewport(), [&] {
                pump();
                engine.Frame();
            });
#endif
            // The display's own rate unless the game asks for another.
            int displayHz = 60;
            SDL_DisplayMode mode{};
            if (!opt.headless && window.Window() &&
                SDL_GetWindowDisplayMode(window.Window(), &mode) == 0 && mode.refresh_rate > 0)
                displayHz = mode.refresh_rate;
            FramePacer pacer;
            while (!engine.HasQuit()) {
                pump();
                engine.Frame();
                pacer.Wait(AppServices::TargetFrameRate() > 0 ? AppServices::TargetFrameRate()
                                                               : displayHz);
            }
        }
        if (!engine.HasQuit()) {
            engine.RequestQuit();
            engine.Step(AutomationRunner::kFrame);
        }
        AppServices::SetQuitHandler(nullptr);
        SDL_DelEventWatch(onWindowEvent, &ctx);
    }
    ClearTextMetrics();
#ifndef __EMSCRIPTEN__
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, SIG_DFL);
#endif
    bool refused = Settings::State() == StoreState::Failing && !Settings::Retry();
    std::string problem = refused ? Settings::Problem() : std::string();
    std::string recovery = RecoveryPath(DataFolder() + "/settings.db");
    if (!Settings::Close()) {
        // Nowhere to keep this run's progress: the one case where quitting loses it.
        fmt::print(stderr, "{}: the latest progress could not be saved ({}), nor kept in {}; it is lost\n",
                   program, problem, recovery);
        if (exitCode == 0) exitCode = 1;
    } else if (refused && std::filesystem::exists(recovery)) {
        fmt::print(stderr,
                   "{}: the latest progress could not be saved now ({}); it is kept in {} and "
                   "taken in at the next start\n",
                   program, problem, recovery);
    }
    Log::Info("{} exits with {}", program, exitCode);
    Log::SetFile("");
    return exitCode;
}

}  // namespace reef
