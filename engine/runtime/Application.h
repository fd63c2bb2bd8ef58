#pragma once

#include <functional>

namespace engine {

// The application's state as the platform reports it, delivered to components that override
// OnApplicationPause, OnApplicationFocus and OnApplicationQuit.
class Application {
public:
    // Asks the driver to stop after this frame. The quit hooks run once, through RunQuit.
    static void Quit();
    static bool QuitRequested();
    // True from the start of RunQuit on.
    static bool IsQuitting();

    // Pause/resume and focus changes from the platform (window minimised, focus lost ...).
    static void SetPaused(bool paused);
    static bool IsPaused();
    static void SetFocused(bool focused);
    static bool IsFocused();

    // Delivers OnApplicationQuit to every component that overrides it (once), then runs the quit
    // callbacks (stores are written there).
    static void RunQuit();
    static void OnQuit(std::function<void()> callback);

    // For tests and between runs.
    static void Reset();
};

}  // namespace engine
