#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

namespace Quillmoss::Audio {

// `co_await WaitForEndAudioSource(source)`: waits while the source plays, is paused or holds a play
// position other than 0; ends at once when the source is gone.
class WaitForEndAudioSource {
public:
    explicit WaitForEndAudioSource(engine::AudioSource* source_);

    // True while the wait goes on.
    static bool KeepWaiting(const engine::Ref<engine::AudioSource>& source);

    bool await_ready() const { return _wait.await_ready(); }
    void await_suspend(engine::detail::RoutineCoroutine waiter) const { _wait.await_suspend(waiter); }
    void await_resume() const noexcept {}

    const engine::Ref<engine::AudioSource> source;

private:
    engine::WaitWhile _wait;
};

}  // namespace Quillmoss::Audio
