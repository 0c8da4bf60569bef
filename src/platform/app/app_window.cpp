/*
 * Opens the SDL window and, once per call of PumpEvents, empties SDL's event queue into the rest
 * of the program. Mouse positions go through ToCanvas and on to the UI as pointer or wheel input,
 * typed text and editing keys go to InputField, and size changes go to AppServices. Open has to
 * succeed before events are pumped, because the conversion and the resize handling both use the
 * window.
 */
#include "platform/app/app_window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string_view>

#include "platform/app/ui_bridge.h"
#include "platform/core/engine.h"
#include "platform/services/app_services.h"
#include "platform/ui/input_field.h"

namespace reef {

// Each failure returns false at once; the reason is written only if the caller passed a place for
// it.
bool AppWindow::Open(const std::string& title, std::string* error) {
#ifndef __EMSCRIPTEN__  // the browser always has its canvas
    // Without a display server there is nothing to probe (and probing prints noise).
    auto unset = [](const char* v) { return !std::getenv(v) || !*std::getenv(v); };
    // An empty variable counts as unset, and one that is set is enough to go on. Naming a driver
    // in SDL_VIDEODRIVER therefore gets past this test, but "dummy" is still refused by the driver
    // check below.
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
        if (error) *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // SDL falls back to drivers that show nothing; a window there is no window at all.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy" ||
        std::string_view(driver) == "evdev") {
        if (error)
            *error =
                fmt::format("only the \"{}\" video driver is available", driver ? driver : "none");
        // Balances the SDL_InitSubSystem above, after the message has used the driver's name.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Lets the click that brings the window to the front also arrive as a button press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kDefaultWidth, kDefaultHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // Half the default size in each direction, so the smallest window has room for the same 9:16
    // shape.
    SDL_SetWindowMinimumSize(window_, 270, 480);
    AppServices::SetScreenSize(kDefaultWidth, kDefaultHeight);
    return true;
}

AppWindow::~AppWindow() {
    if (window_) SDL_DestroyWindow(window_);
}

Vec2 AppWindow::ToCanvas(int x, int y, const CanvasViewport& viewport) const {
    // Mouse positions are in window points; the renderer's output may have more pixels
    // (high-DPI), so scale points to pixels first.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // With a window 540 points wide and an output of 1080 pixels, sx is 2 and a mouse at x = 100
    // lies at pixel 200. The lower bound of 1 avoids a division by zero.
    float sx = viewport.outputW / static_cast<float>(std::max(ww, 1));
    float sy = viewport.outputH / static_cast<float>(std::max(wh, 1));
    return viewport.ToCanvas({x * sx, y * sy});
}

void AppWindow::PumpEvents(Engine& engine, const CanvasViewport& viewport) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // This only asks for the quit; the events still in the queue are handled as usual.
                // Closing the last window can also raise SDL_QUIT, so one close may ask twice.
                engine.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine.RequestQuit();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int w = 0, h = 0;
                    // Asks the renderer, not the window, because the screen size is kept in output
                    // pixels.
                    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &w, &h);
                    AppServices::SetScreenSize(w, h);
                }
                break;
            case SDL_MOUSEMOTION:
                SendPointer(PointerAction::Move, ToCanvas(e.motion.x, e.motion.y, viewport));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    SendPointer(PointerAction::Down, ToCanvas(e.button.x, e.button.y, viewport));
                if (e.button.button == SDL_BUTTON_MIDDLE)
                    SendPointer(PointerAction::MiddleDown, ToCanvas(e.button.x, e.button.y, viewport));
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                // The position comes from SDL's current mouse state, while the wheel event
                // supplies the scroll steps, which are passed on unscaled.
                SDL_GetMouseState(&x, &y);
                SendWheel(ToCanvas(x, y, viewport), {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            }
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    SendPointer(PointerAction::Up, ToCanvas(e.button.x, e.button.y, viewport));
                break;
            case SDL_TEXTINPUT:
                InputField::TypeText(e.text.text);
                break;
            case SDL_KEYDOWN:
                // Backspace and Enter don't arrive as text input, so they are taken from key
                // presses. Repeats of a held key are not filtered out.
                if (e.key.keysym.sym == SDLK_BACKSPACE) InputField::Backspace();
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                    InputField::Submit();
                break;
            default:
                break;
        }
    }
}

}  // namespace reef
