/*
 * Implements the parts of a component that need the World or the routine scheduler: liveness,
 * enabling, routines and clean-up. The component keeps its own flags, while the World decides
 * whether its object is live.
 */
#include "engine/runtime/Component.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/internal/RoutineScheduler.h"
#include "engine/runtime/internal/World.h"

#include <nlohmann/json.hpp>

namespace engine {

Component::~Component() {
    // Normally all done by the destroy path; this covers a scene freed without one.
    internal::RoutineScheduler::Instance().StopAll(this);
    internal::World::Forget(this);
}

const std::string& Component::Name() const {
    return _gameObject->Name();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // A component not yet attached to an object only records the flag.
    if (_gameObject != nullptr) internal::World::Refresh(this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && _gameObject != nullptr && internal::World::IsLive(_gameObject);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Release hands over the coroutine frame, so from here on this method must pass it on or
    // destroy it.
    detail::RoutineCoroutine frame = routine.Release();
    ENGINE_ASSERT(frame && "starting an empty (moved-from or default) routine");
    // The assert handler may let the program go on, so the empty case is still handled.
    if (!frame) return {};
    if (IsDestroyed() || _gameObject == nullptr || !internal::World::IsLive(_gameObject)) {
        Log::Error("A routine cannot start on an inactive or destroyed object.", this);
        frame.destroy();
        return {};
    }
    return internal::RoutineScheduler::Instance().Start(this, frame);
}

void Component::StopRoutine(RoutineHandle& handle) {
    internal::RoutineScheduler& scheduler = internal::RoutineScheduler::Instance();
    // A handle to another component's routine is left alone, and while that routine runs the
    // handle is not reset either.
    if (scheduler.IsOwnedBy(handle, this)) scheduler.Stop(handle);
    if (!handle.IsRunning()) handle.Reset();
}

void Component::StopAllRoutines() {
    internal::RoutineScheduler::Instance().StopAll(this);
}

void Component::Describe(nlohmann::json& state) const {
    (void)state;
}

}  // namespace engine
