#pragma once

#include "engine/runtime/Routine.h"
#include "game/audio/AgentObject.h"

#include <functional>
#include <memory>

namespace Quillmoss::Audio {

// Makes a fresh awaitable each time a Wait waits: seconds of game or real time, a frame, the end
// of a sound, another routine.
using Instruction = std::function<engine::Routine()>;

namespace Instructions {
Instruction Seconds(float seconds);          // scaled game time
Instruction RealtimeSeconds(float seconds);  // real time, whatever the time scale
Instruction NextFrame();
Instruction EndOfFrame();
}  // namespace Instructions

// The library's routine runner: persistent routines on the service container, scene-bound ones on
// a per-scene object that goes away with its scene.
class RoutineHandler : public AgentObject<RoutineHandler> {
public:
    // Waits on an instruction, then calls back; with `repeating`, again and again.
    class Wait {
    public:
        Wait(Instruction instruction, std::function<void()> callback, bool repeating);

        const Instruction& instruction() const { return _instruction; }
        const std::function<void()>& callback() const { return _callback; }
        bool repeating;
        // Clears the first-wait mark, so the next run waits before calling back.
        void Reset() { _callAction = false; }

        // The wait as a routine; the first resumption only waits, each later one calls back.
        static engine::Routine Run(std::shared_ptr<Wait> wait);

    private:
        Instruction _instruction;
        std::function<void()> _callback;
        bool _callAction = false;
    };

    // Runs scene-bound routines; lives on a scene object of its own in the current scene.
    class ForThisScene : public engine::Component {
    public:
        void OnDestroy() override;
    };

    // Runs `routine` on the agent, so it survives scene loads.
    static engine::RoutineHandle Start(engine::Routine routine);
    static engine::RoutineHandle Start(Instruction instruction, std::function<void()> callback, bool bindOnScene,
                                       bool repeating);
    // Runs `routine` on the current scene's runner, created on first need.
    static engine::RoutineHandle StartOnScene(engine::Routine routine);
    // Stops `handle` wherever it runs; an empty or finished handle does nothing.
    static void Stop(engine::RoutineHandle handle);
    static void StopAllOnScene();
    // A Wait, not started.
    static std::shared_ptr<Wait> InstructionCallback(Instruction instruction, std::function<void()> callback,
                                                     bool repeating);

private:
    inline static engine::Ref<ForThisScene> routinesOnScene;
};

}  // namespace Quillmoss::Audio
