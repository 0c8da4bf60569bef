// What the game asks of the device and the application: the browser, quitting, the
// clipboard, the screen, the device's model and language, the frame rate, the motion
// sensor. Static; main thread only. Tests replace the parts that reach outside.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/services/system_language.h"

namespace reef {

class AppServices {
  public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    // True for an address the browser may be given: http://host…, https://host… or
    // file://…, in printable ASCII without spaces, at most 4096 characters.
    static bool IsOpenableUrl(std::string_view url);
    // The file:// address of an absolute path: every byte but letters, digits, "-._~" and
    // "/" percent-encoded (spaces, "#", "%", non-ASCII letters), so it passes IsOpenableUrl
    // and names the same file.
    static std::string FileUrl(std::string_view absolutePath);
    // Opens the address in the system browser; anything IsOpenableUrl refuses is logged
    // and not opened. False when refused or when the opener failed to start.
    //
    // `onFailed` runs, on the main thread, when the address did not open: at once when it
    // is refused or the opener cannot start (no xdg-open), and when the system opener ends
    // with a failure later (no browser, no display), in the frame after it ended.
    static bool OpenUrl(std::string_view url, std::function<void()> onFailed = {});
    // Replaces what opens addresses (tests record the calls); null restores the system one.
    static void SetUrlOpener(UrlOpener opener);
    // The system opener: runs xdg-open with the address as its only argument, no shell.
    // `onFailed` is queued for RunOpenerFailures when xdg-open ends with a failure.
    static bool SpawnXdgOpen(const std::string& url, std::function<void()> onFailed = {});
    // Runs the queued failure steps of system openers that have ended badly (each frame of
    // the running engine does this; main thread only).
    static void RunOpenerFailures();
    // System openers started and not yet seen to end (main thread only).
    static int OpenersRunning();

    // A line the page shows beside the game, for what the player must know beyond the
    // game's own tips (that the browser keeps no progress); empty removes it. Only the
    // browser build has a page: elsewhere nothing is shown.
    static void ShowPageNotice(std::string_view text);
    // Tells the page the language the game shows (a BCP 47 tag: "zh-CN", "en"), so that its
    // next loading notice, before the game runs, speaks it too. Nothing outside a browser.
    static void SetPageLanguage(std::string_view tag);

    // Whether the application can end itself: a browser page cannot close its tab.
    static bool CanQuit();
    static void SetCanQuit(std::optional<bool> canQuit);  // tests; none: the platform's answer
    // Asks the application to quit: records the request and calls the quit handler.
    static void Quit();
    static bool QuitRequested();
    // What Quit calls (the engine's quit request); null for none.
    static void SetQuitHandler(std::function<void()> handler);

    // The system clipboard while video is up (SDL), else a clipboard of this process.
    // False when the system clipboard refused the text (the process copy still holds it).
    static bool SetClipboardText(std::string_view text);
    static std::string ClipboardText();

    // The window's size in pixels, kept up to date by the window backend.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // The machine's product name (DMI), else "Desktop". SetDeviceModel overrides it
    // (empty: detect again).
    static std::string DeviceModel();
    static void SetDeviceModel(std::string model);

    // The language of the user's locale (LC_ALL, LC_MESSAGES, LANG); an override wins.
    static SystemLanguage DeviceLanguage();
    static void SetDeviceLanguage(std::optional<SystemLanguage> language);

    // Frames per second the frame loop aims for; 0 or less means as fast as the display.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // The accelerometer, in standard gravities; zero on a desktop.
    static Vec3 Acceleration();
    static void SetAcceleration(Vec3 g);

    // Back to the start-up state: every override, handler and recorded request cleared.
    static void Reset();
};

}  // namespace reef
