/*
 * Runs coroutines on two hosts: `agent`, and a per-scene object created on first use. An
 * Instruction is a factory that gives a new waiting coroutine at each call, and Wait combines one
 * with a callback, once or repeatedly. Start picks the host, and Stop asks both.
 */
#include "game/audio/RoutineHandler.h"

#include "game/audio/Utils.h"

namespace Quillmoss::Audio {
namespace {

// Coroutines take their arguments by value: a capturing lambda coroutine would outlive its captures.
engine::Routine WaitScaled(float seconds) { co_await engine::WaitForSeconds(seconds); }
engine::Routine WaitRealtime(float seconds) { co_await engine::WaitForSecondsRealtime(seconds); }
engine::Routine WaitFrame() { co_await engine::NextFrame{}; }
engine::Routine WaitEndOfFrame() { co_await engine::WaitForEndOfFrame{}; }

}  // namespace

Instruction Instructions::Seconds(float seconds) {
    // The lambda is an ordinary function holding its own copy of `seconds`, so it can be called
    // again for each round of a repeating Wait.
    return [seconds] { return WaitScaled(seconds); };
}
Instruction Instructions::RealtimeSeconds(float seconds) {
    return [seconds] { return WaitRealtime(seconds); };
}
Instruction Instructions::NextFrame() { return [] { return WaitFrame(); }; }
Instruction Instructions::EndOfFrame() { return [] { return WaitEndOfFrame(); }; }

RoutineHandler::Wait::Wait(Instruction instruction, std::function<void()> callback, bool repeating_)
    : repeating(repeating_), _instruction(std::move(instruction)), _callback(std::move(callback)) {}

// Taking the shared_ptr by value gives the coroutine its own share, so the Wait lives as long as
// the routine.
engine::Routine RoutineHandler::Wait::Run(std::shared_ptr<Wait> wait) {
    while (true) {
        // While the flag is false, a pass skips the callback, sets the flag and waits; later
        // passes call first. Starting from false with a 2 second instruction, the callback runs
        // after about 2 seconds and, when repeating, again after each further wait.
        if (wait->_callAction) {
            try {
                if (wait->_callback) wait->_callback();
            } catch (const std::exception& e) {
                // Logging here lets a repeating Wait go on after its callback throws a
                // std::exception.
                Utils::LogException(e, "RoutineHandler.Wait");
            }
            if (!wait->repeating) co_return;
        }
        wait->_callAction = true;
        if (wait->_instruction) {
            co_await wait->_instruction();
        } else {
            // Without an instruction the loop still has to suspend, or a repeating Wait would
            // never give control back.
            co_await engine::NextFrame{};
        }
    }
}

void RoutineHandler::ForThisScene::OnDestroy() {
    // The ids are compared so that an older host being destroyed does not clear the reference to a
    // newer one.
    if (routinesOnScene.Id() == Id()) routinesOnScene.Reset();
}

engine::RoutineHandle RoutineHandler::Start(engine::Routine routine) {
    // Has to come before `agent` is used on the next line.
    CheckAgent();
    return agent->StartRoutine(std::move(routine));
}

engine::RoutineHandle RoutineHandler::Start(Instruction instruction, std::function<void()> callback,
                                            bool bindOnScene, bool repeating) {
    engine::Routine routine = Wait::Run(InstructionCallback(std::move(instruction), std::move(callback), repeating));
    return bindOnScene ? StartOnScene(std::move(routine)) : Start(std::move(routine));
}

engine::RoutineHandle RoutineHandler::StartOnScene(engine::Routine routine) {
    // Also true after ForThisScene::OnDestroy has reset the reference, so the next call makes a
    // new host.
    if (!routinesOnScene) {
        routinesOnScene = engine::GameObject::Create("RoutineHandler.ForThisScene")->AddComponent<ForThisScene>();
    }
    return routinesOnScene->StartRoutine(std::move(routine));
}

void RoutineHandler::Stop(engine::RoutineHandle handle) {
    if (!handle) return;
    // The handle is offered to both hosts, as nothing here records which one started it; neither
    // is created just to stop a routine.
    if (agent) agent->StopRoutine(handle);
    if (routinesOnScene) routinesOnScene->StopRoutine(handle);
}

void RoutineHandler::StopAllOnScene() {
    // Routines started on `agent` are not touched.
    if (routinesOnScene) routinesOnScene->StopAllRoutines();
}

std::shared_ptr<RoutineHandler::Wait> RoutineHandler::InstructionCallback(Instruction instruction,
                                                                          std::function<void()> callback,
                                                                          bool repeating) {
    return std::make_shared<Wait>(std::move(instruction), std::move(callback), repeating);
}

}  // namespace Quillmoss::Audio
