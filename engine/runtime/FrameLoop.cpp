/*
 * Advances time, then steps the main-thread queue, scene manager, component world and routine
 * scheduler in a fixed order, with registered systems run between them by phase. The systems live
 * in one process-wide LoopState that registration, removal and dispatch share without a lock. A
 * system may add or remove systems while it runs, so removal during a phase only marks, and
 * erasing waits until no phase is running.
 */
#include "engine/runtime/FrameLoop.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/CurrentException.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/internal/RoutineScheduler.h"
#include "engine/runtime/internal/World.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Must match the number of FramePhase enumerators, because a phase's value indexes the array
// directly.
constexpr size_t kPhaseCount = 5;

struct System {
    SystemId id;
    std::function<void()> work;
    bool removed = false;
};

struct LoopState {
    // Boxed so a system running while another is added does not move.
    std::array<std::vector<std::unique_ptr<System>>, kPhaseCount> phases;
    SystemId nextId = 1;
    int running = 0;  // phases being run; removals then leave holes
    bool holes = false;
};

LoopState& State() {
    static LoopState* state = new LoopState();
    return *state;
}

void RunPhase(FramePhase phase) {
    LoopState& state = State();
    auto& systems = state.phases[static_cast<size_t>(phase)];
    ++state.running;
    // Systems added meanwhile run from the next frame; the vector may move, so index it.
    size_t count = systems.size();
    for (size_t i = 0; i < count; ++i) {
        System* system = systems[i].get();
        if (system->removed) continue;
        // A throwing system is logged and the rest still run; `running` is also sure to be
        // decremented below.
        try {
            system->work();
        } catch (...) {
            Log::Exception(DescribeCurrentException());
        }
    }
    // Only the outermost phase erases, since a nested one would shift the indexes its caller is
    // looping over. Every list is swept because a system may remove one from another phase.
    if (--state.running == 0 && state.holes) {
        state.holes = false;
        for (auto& list : state.phases)
            std::erase_if(list, [](const auto& system) { return system->removed; });
    }
}

void RunFixedSteps() {
    internal::RoutineScheduler& routines = internal::RoutineScheduler::Instance();
    for (int steps = Time::TakeFixedSteps(); steps > 0; --steps) {
        Time::SetInFixedStep(true);
        // Repeated in each step so that a component added during one step is started before the
        // next step's FixedUpdate.
        internal::World::RunStarts();
        internal::World::DispatchFixedUpdate();
        RunPhase(FramePhase::PhysicsStep);
        routines.RunFixedUpdateWaiters();
        Time::SetInFixedStep(false);
    }
}

}  // namespace

SystemId FrameLoop::AddSystem(FramePhase phase, std::function<void()> work) {
    LoopState& state = State();
    SystemId id = state.nextId++;
    state.phases[static_cast<size_t>(phase)].push_back(std::make_unique<System>(System{id, std::move(work)}));
    return id;
}

void FrameLoop::RemoveSystem(SystemId id) {
    LoopState& state = State();
    for (auto& list : state.phases) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->id != id) continue;
            // The marked system may be the one executing now, so its function object has to stay
            // alive until the phase ends.
            if (state.running > 0) {
                (*it)->removed = true;
                state.holes = true;
            } else {
                list.erase(it);
            }
            return;
        }
    }
}

void FrameLoop::RunFrame(double unscaledDelta, double realDelta) {
    internal::RoutineScheduler& routines = internal::RoutineScheduler::Instance();
    Time::BeginFrame(unscaledDelta, realDelta);
    routines.BeginFrame();

    MainThread::Drain();
    RunPhase(FramePhase::Input);
    SceneManager::ProcessLoads();

    RunFixedSteps();

    // Needed even after the fixed steps: a frame may have had none, or the last step may have
    // added components.
    internal::World::RunStarts();
    internal::World::DispatchUpdate();

    routines.RunFrameWaiters();
    RunPhase(FramePhase::Tweens);

    internal::World::DispatchLateUpdate();
    RunPhase(FramePhase::Draw);

    routines.RunEndOfFrameWaiters();
    internal::World::FlushDestroys();
    RunPhase(FramePhase::EndOfFrame);
    SceneManager::ProcessActivations();
}

void FrameLoop::Shutdown() {
    // Callbacks first: their owners may be gone already, so unloads here are not announced.
    SceneManager::ClearCallbacks();
    SceneManager::UnloadAll();
    internal::RoutineScheduler::Instance().Clear();
    internal::World::Reset();
    // `nextId` is not reset, so an id kept from before the shutdown does not match a system added
    // afterwards.
    for (auto& list : State().phases) list.clear();
    State().holes = false;
    Time::Reset();
    Application::Reset();
}

}  // namespace engine
