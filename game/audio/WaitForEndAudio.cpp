/*
 * A stop handler clears a shared flag that the wait's condition reads, so the waiter resumes once
 * playback stops.
 */
#include "game/audio/WaitForEndAudio.h"

namespace Quillmoss::Audio {

WaitForEndAudio::WaitForEndAudio(AudioStream& stream)
    : _isPlaying(std::make_shared<bool>(stream.IsPlaying())),
      _wait([playing = _isPlaying] { return *playing; }) {
    if (*_isPlaying) _onStop = stream.OnStop.Scoped([playing = _isPlaying] { *playing = false; });
}

}  // namespace Quillmoss::Audio
