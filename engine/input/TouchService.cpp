/*
 * Turns routed pointer events into a single world touch. OnPointer records the finger's state as
 * events arrive, and OnPassEnd sends the held event from that record, so several moves in one pass
 * give one held event with the last position. Both handlers share one state object and stay
 * subscribed from Install to Uninstall.
 */
#include "engine/input/TouchService.h"

#include "engine/widgets/EventSystem.h"

namespace engine {
namespace {

struct TouchState {
    bool touching = false;
    Vector2 position;
    Event<Vector2> started;
    Event<Vector2> held;
    Subscription routed;
    Subscription passEnd;
};

TouchState& State() {
    // Allocated once and not deleted, so the events outlive static destruction at exit.
    static auto* state = new TouchState();
    return *state;
}

void OnPointer(const PointerEvent& event, bool overWidget) {
    TouchState& state = State();
    switch (event.kind) {
        case PointerKind::Down:
            state.touching = !overWidget;
            state.position = event.position;
            if (state.touching) state.started.Invoke(event.position);
            break;
        case PointerKind::Move:
            if (state.touching) state.position = event.position;
            break;
        case PointerKind::Up:
            // Stored before the flag drops, so TouchPosition keeps the lift point; a touch that
            // began over a widget leaves the position alone.
            if (state.touching) state.position = event.position;
            state.touching = false;
            break;
    }
}

void OnPassEnd() {
    TouchState& state = State();
    if (state.touching) state.held.Invoke(state.position);
}

}  // namespace

void TouchService::Install() {
    EventSystem::Install();
    TouchState& state = State();
    state.touching = false;
    state.routed = EventSystem::PointerRouted().Scoped(&OnPointer);
    state.passEnd = EventSystem::AfterRouting().Scoped(&OnPassEnd);
}

void TouchService::Uninstall() {
    TouchState& state = State();
    state.routed.Reset();
    state.passEnd.Reset();
    state.touching = false;
}

Event<Vector2>& TouchService::TouchStarted() {
    return State().started;
}

Event<Vector2>& TouchService::TouchHeld() {
    return State().held;
}

bool TouchService::IsTouching() {
    return State().touching;
}

Vector2 TouchService::TouchPosition() {
    return State().position;
}

}  // namespace engine
