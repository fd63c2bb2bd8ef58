#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Where engine systems hook into a frame. A frame runs, in this order:
//  1. Input: platform events, the touch service, widget pointer events, scripted input
//  2. fixed steps while 0.02 s of scaled time has accumulated: FixedUpdate, then PhysicsStep
//     (the physics step and its trigger callbacks), then routines waiting for the fixed update
//  3. Start for new components, then Update
//  4. routines waiting for the next frame or for elapsed scaled or real time
//  5. Tweens
//  6. LateUpdate
//  7. Draw
//  8. routines waiting for the end of the frame, deferred destroys, then EndOfFrame systems and a
//     finished scene load activating
// The main-thread queue (MainThread::Drain) runs first in 1. Start runs before a component's first
// FixedUpdate or Update, whichever comes first.
enum class FramePhase { Input, PhysicsStep, Tweens, Draw, EndOfFrame };

using SystemId = uint32_t;

class FrameLoop {
public:
    // Registers work for `phase`, run in registration order. Returns an id for RemoveSystem.
    static SystemId AddSystem(FramePhase phase, std::function<void()> work);
    static void RemoveSystem(SystemId id);

    // Runs one frame of `unscaledDelta` seconds; `realDelta` advances the real clock (equal to
    // `unscaledDelta` for the headless driver).
    static void RunFrame(double unscaledDelta, double realDelta);
    static void RunFrame(double delta) { RunFrame(delta, delta); }

    // Tears down every scene, routine, system and timer, the scene callbacks (first, so these
    // unloads are not announced) and the application state; scene registrations stay. The end of
    // a run, or between tests.
    static void Shutdown();
};

}  // namespace engine

#include "engine/runtime/HeadlessDriver.h"
