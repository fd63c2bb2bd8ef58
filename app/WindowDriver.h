#pragma once

#include "app/Options.h"
#include "engine/render/Image.h"
#include "engine/render/Letterbox.h"
#include "engine/runtime/Math.h"
#include "engine/widgets/PointerEvent.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {
class Renderer;
class SdlRenderer;
}  // namespace engine

namespace app {

// Plays in a resizable desktop window on the real clock: platform events in, one frame each 1/60 s,
// drawn by an SDL renderer on the window. The game keeps its portrait shape whatever the window's: it is
// fitted inside the window (Letterbox::ForReference) with bars of the given colour on the sides left
// over, refitted when the window is resized, and the Screen is the game's picture. The left mouse
// button and the first finger are the pointer, carried through the same fit and queued for the
// widgets and the touch service in the picture's pixels: a press on a bar presses nothing, and a press
// that began on the picture follows the finger onto a bar clamped to the picture's edge.
// Minimising pauses the application and stops the frames until the window comes back (as a phone
// suspends a game in the background); focus changes reach the application; closing the window quits
// as the application does.
class WindowDriver {
public:
    static constexpr double kFramesPerSecond = 60.0;
    // Longest frame the game is told about, in seconds: a hitch or a stop in a debugger must not throw
    // the game forward. The device clock still advances by the real time.
    static constexpr double kLongestFrameSeconds = 0.1;

    // Opens the window, `size` in screen pixels, and attaches its renderer; the Screen takes the size of
    // the game's picture within it, framed by `bars`. When SDL cannot (no display), IsOpen is false
    // and Problem says why.
    explicit WindowDriver(WindowSize size, engine::Pixel bars = {0, 0, 0, 255});
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    bool IsOpen() const { return _window != nullptr; }
    // Why the window could not be opened; empty when it is open.
    const std::string& Problem() const { return _problem; }
    // The window and its renderer; null when it is not open. Valid while the driver lives.
    SDL_Window* Window() const { return _window; }
    engine::Renderer* Renderer() const;
    // Where the game lies in the renderer's output; valid while the window is open.
    const engine::Letterbox& Fit() const { return *_fit; }

    // Runs frames until the application quits (the game, the player closing the window, a quit signal)
    // or `maxSeconds` of unscaled time have passed, then quits as the application does. Returns true
    // when the quit was asked for rather than the time running out.
    bool RunUntilQuit(double maxSeconds);

private:
    void HandleEvents();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void WaitWhileMinimised();
    void HandlePointer(engine::PointerKind kind, int x, int y);
    // Fits the game to the renderer's output and sizes the Screen to its picture.
    void FitToWindow();
    // Window coordinates (screen points) to the renderer's pixels, which differ on high-density screens.
    engine::Vector2 ToPixels(int x, int y) const;
    void Close();

    SDL_Window* _window = nullptr;
    std::unique_ptr<engine::SdlRenderer> _renderer;
    std::optional<engine::Letterbox> _fit;
    engine::Pixel _bars;
    std::string _problem;
    bool _minimised = false;
    bool _pressOnPicture = false;  // the pointer is down and went down on the game's picture
};

}  // namespace app
