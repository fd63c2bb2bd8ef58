#pragma once

#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "game/audio/AudioStream.h"

#include <memory>

namespace Quillmoss::Audio {

// `co_await WaitForEndAudio(stream)`: waits until the stream's current playback stops; ends at once
// when the stream is not busy.
class WaitForEndAudio {
public:
    explicit WaitForEndAudio(AudioStream& stream);

    bool isPlaying() const { return *_isPlaying; }

    bool await_ready() const { return _wait.await_ready(); }
    void await_suspend(engine::detail::RoutineCoroutine waiter) const { _wait.await_suspend(waiter); }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<bool> _isPlaying;  // shared with the stop handler, which may fire after we are gone
    engine::Subscription _onStop;
    engine::WaitWhile _wait;
};

}  // namespace Quillmoss::Audio
