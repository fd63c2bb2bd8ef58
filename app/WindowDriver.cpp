/*
 * Runs the game in an SDL window: the constructor opens the display, window and renderer in that
 * order, and RunUntilQuit then repeats events, one frame and a sleep until a quit or the time
 * limit. Events become quit, pause and focus calls on Application, or pointer events mapped from
 * window points to renderer pixels to the game's picture. That mapping and the drawing share one
 * letterbox fit, which FitToWindow replaces when the size changes. A failed step leaves a reason
 * in `_problem` and no window, and only an open driver may run frames.
 */
#include "app/WindowDriver.h"

#include "app/QuitSignal.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/widgets/InputQueue.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace app {
namespace {

using engine::Application;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kTitle = "Zentrik";
// How long one wait for events lasts while minimised, so a quit signal is seen soon.
constexpr int kMinimisedWaitMilliseconds = 100;

// An empty variable counts as unset, so DISPLAY="" still lets WAYLAND_DISPLAY be tried.
bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// The video driver of the display the environment names: SDL_VIDEODRIVER when given, else X11 or
// Wayland; null when there is no display. SDL alone would fall back to its offscreen driver and "play
// in a window" nobody sees.
const char* DisplayDriver() {
    if (const char* forced = std::getenv("SDL_VIDEODRIVER"); IsSet(forced)) return forced;
    if (IsSet(std::getenv("DISPLAY"))) return "x11";
    if (IsSet(std::getenv("WAYLAND_DISPLAY"))) return "wayland";
    return nullptr;
}

}  // namespace

WindowDriver::WindowDriver(WindowSize size, engine::Pixel bars) : _bars(bars) {
    // Ctrl-C goes through QuitSignal in both drivers; SDL must not turn it into its own quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* driver = DisplayDriver();
    if (driver == nullptr) {
        _problem = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return;
    }
    // Has to come before SDL_InitSubSystem, which picks the video driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _problem = engine::Log::Format("the {} display could not be opened: {}", driver, SDL_GetError());
        return;
    }
    _window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
        _problem = SDL_GetError();
        // Close returns early without a window, so the video subsystem is shut down here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    _renderer = engine::SdlRenderer::CreateForWindow(_window);
    if (_renderer == nullptr) {
        _problem = "no renderer for the window (see the error above)";
        // Also clears `_window`, so IsOpen reports the failure.
        Close();
        return;
    }
    _renderer->Attach();
    FitToWindow();
    const engine::Letterbox& fit = *_fit;
    engine::Log::Info(engine::Log::Format(
        "Window {}x{} ({} video), drawing {}x{} pixels, the game {}x{} at ({}, {})", size.width, size.height,
        SDL_GetCurrentVideoDriver(), fit.SurfaceWidth(), fit.SurfaceHeight(), fit.Picture().width,
        fit.Picture().height, fit.Picture().x, fit.Picture().y));
}

WindowDriver::~WindowDriver() {
    Close();
}

// Defined here because the header only forward-declares SdlRenderer, and the conversion to its
// base needs the full type.
engine::Renderer* WindowDriver::Renderer() const {
    return _renderer.get();
}

bool WindowDriver::RunUntilQuit(double maxSeconds) {
    const auto frame = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(1.0 / kFramesPerSecond));
    // Set one frame back, so the first frame gets a step of about 1/60 s instead of almost
    // nothing.
    auto last = SteadyClock::now() - frame;
    auto next = SteadyClock::now();
    // The small margin absorbs rounding in the summed time: a run of 1 s that has reached
    // 0.9999999999 is over and gets no extra frame.
    while (!Application::QuitRequested() && engine::Time::UnscaledElapsedTime() < maxSeconds - 1e-9) {
        HandleEvents();
        if (_minimised) {
            WaitWhileMinimised();
            // A stale `next` would leave the first frame after the wait unpaced. `last` is kept,
            // so the minimised time still reaches RunFrame as real time.
            next = SteadyClock::now();
        }
        if (Application::QuitRequested()) break;
        auto now = SteadyClock::now();
        double real = std::chrono::duration<double>(now - last).count();
        last = now;
        // After a stall of 2 s the game is told 0.1 and the second argument still carries the full
        // 2.0.
        engine::FrameLoop::RunFrame(std::min(real, kLongestFrameSeconds), real);
        // Pace to the frame rate without trying to catch up after a slow frame.
        next = std::max(next + frame, SteadyClock::now());
        std::this_thread::sleep_until(next);
    }
    // Read before the Quit below, so a run that merely ran out of time returns false.
    bool asked = Application::QuitRequested();
    Application::Quit();
    Application::RunQuit();
    return asked;
}

void WindowDriver::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void WindowDriver::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        // Touches arrive as these too (SDL's touch-to-mouse events): the first finger is the pointer.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            HandlePointer(
                event.type == SDL_MOUSEBUTTONDOWN ? engine::PointerKind::Down : engine::PointerKind::Up,
                event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            HandlePointer(engine::PointerKind::Move, event.motion.x, event.motion.y);
            break;
        default:
            break;
    }
}

// `_pressOnPicture` remembers where the press began, which decides what follows. A drag from the
// picture is clamped to its edge and always gets its Up; after a press on a bar, moves over the
// picture pass as plain moves and the Up is dropped.
void WindowDriver::HandlePointer(engine::PointerKind kind, int x, int y) {
    const engine::Vector2 pixels = ToPixels(x, y);
    const std::optional<engine::Vector2> onPicture = _fit->ToPicture(pixels);
    switch (kind) {
        case engine::PointerKind::Down:
            _pressOnPicture = onPicture.has_value();
            if (onPicture) engine::InputQueue::PushPointer(kind, *onPicture);
            break;
        case engine::PointerKind::Move:
            if (_pressOnPicture) {
                engine::InputQueue::PushPointer(kind, _fit->ToPictureClamped(pixels));
            } else if (onPicture) {
                engine::InputQueue::PushPointer(kind, *onPicture);
            }
            break;
        case engine::PointerKind::Up:
            // Only a press the game saw is lifted; one that began on a bar never reached it.
            if (_pressOnPicture) engine::InputQueue::PushPointer(kind, _fit->ToPictureClamped(pixels));
            _pressOnPicture = false;
            break;
    }
}

engine::Vector2 WindowDriver::ToPixels(int x, int y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    // With 800 points across a surface of 1600 pixels the scale is 2, so x = 100 becomes 200. A
    // window without a size gets 1, which avoids dividing by zero.
    float scaleX = width > 0 ? static_cast<float>(_fit->SurfaceWidth()) / static_cast<float>(width) : 1.0f;
    float scaleY = height > 0 ? static_cast<float>(_fit->SurfaceHeight()) / static_cast<float>(height) : 1.0f;
    return {static_cast<float>(x) * scaleX, static_cast<float>(y) * scaleY};
}

void WindowDriver::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            _minimised = true;
            Application::SetPaused(true);
            break;
        // Clearing the flag is what ends WaitWhileMinimised, which handles events through this
        // same path.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            _minimised = false;
            Application::SetPaused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::SetFocused(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            FitToWindow();
            break;
        default:
            break;
    }
}

// Sleeps in SDL instead of spinning; a timeout just checks the conditions again. A quit signal
// ends the wait but requests no quit here, so RunUntilQuit goes on to a frame with the window
// still minimised.
void WindowDriver::WaitWhileMinimised() {
    SDL_Event event;
    while (_minimised && !Application::QuitRequested() && !QuitSignal::Received()) {
        if (SDL_WaitEventTimeout(&event, kMinimisedWaitMilliseconds) != 0) HandleEvent(event);
    }
}

void WindowDriver::FitToWindow() {
    int width = 0;
    int height = 0;
    // The output size is in pixels, unlike the window size, which is in screen points on
    // high-density displays.
    SDL_GetRendererOutputSize(_renderer->Handle(), &width, &height);
    // A window squeezed to nothing keeps the last fit until it has an area again.
    if (_fit && (width <= 0 || height <= 0)) return;
    _fit = engine::Letterbox::ForReference(width, height);
    _renderer->SetLetterbox(*_fit, _bars);
    engine::Screen::SetSize(_fit->Picture().width, _fit->Picture().height);
    engine::Log::Debug(engine::Log::Format("Window drawn at {}x{}: the game {}x{} at ({}, {})", width, height,
                                           _fit->Picture().width, _fit->Picture().height, _fit->Picture().x,
                                           _fit->Picture().y));
}

// May be called again: the null window stops a second SDL_QuitSubSystem, which would upset SDL's
// count of users of the subsystem.
void WindowDriver::Close() {
    if (_window == nullptr) return;
    _renderer.reset();  // before its window
    SDL_DestroyWindow(_window);
    _window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace app
