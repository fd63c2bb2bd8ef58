/*
 * Holds the application's quit, pause and focus flags in one shared state and passes changes on to
 * the World and the quit callbacks. Quit only raises a request that a caller polls; RunQuit does
 * the actual shutdown work.
 */
#include "engine/runtime/Application.h"

#include "engine/runtime/internal/World.h"

#include <vector>

namespace engine {
namespace {

struct ApplicationState {
    bool quitRequested = false;
    bool quitting = false;
    bool paused = false;
    bool focused = true;
    std::vector<std::function<void()>> quitCallbacks;
};

ApplicationState& State() {
    // Allocated once and never freed, so it stays usable while other static objects are destroyed
    // at exit.
    static ApplicationState* state = new ApplicationState();
    return *state;
}

}  // namespace

void Application::Quit() {
    State().quitRequested = true;
}
bool Application::QuitRequested() {
    return State().quitRequested;
}
bool Application::IsQuitting() {
    return State().quitting;
}

void Application::SetPaused(bool paused) {
    if (State().paused == paused) return;
    // Stored before the dispatch, so a hook that asks IsPaused sees the new value.
    State().paused = paused;
    internal::World::DispatchApplicationPause(paused);
}

bool Application::IsPaused() {
    return State().paused;
}

void Application::SetFocused(bool focused) {
    if (State().focused == focused) return;
    State().focused = focused;
    internal::World::DispatchApplicationFocus(focused);
}

bool Application::IsFocused() {
    return State().focused;
}

void Application::RunQuit() {
    ApplicationState& state = State();
    if (state.quitting) return;
    // Set before the hooks run, so a hook that calls RunQuit again returns at once.
    state.quitting = true;
    internal::World::DispatchApplicationQuit();
    // Iterates over a copy: a callback may call OnQuit without upsetting the loop, but what it
    // adds is not run.
    for (const auto& callback : std::vector(state.quitCallbacks)) callback();
}

void Application::OnQuit(std::function<void()> callback) {
    State().quitCallbacks.push_back(std::move(callback));
}

void Application::Reset() {
    State() = ApplicationState{};
}

}  // namespace engine
