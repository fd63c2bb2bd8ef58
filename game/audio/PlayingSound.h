#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Routine.h"
#include "game/audio/AudioStream.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Quillmoss::Audio {

// What a caller gets back when it starts a sound: reads and changes that playback while it lasts and
// answers as a finished handle once it has stopped (setters then do nothing). Cheap to copy; every
// copy follows the same playback. `co_await sound` waits while it plays. Main thread.
//
// On a finished handle, with allowWarnings and debug lines on, the readers and setters that need the
// playback log "AudioController: Can not access the stream because it is already completed!".
class PlayingSound final {
public:
    PlayingSound() = default;  // an empty handle, never playing
    // Follows the stream's current playback when it is busy; otherwise an empty handle.
    explicit PlayingSound(std::shared_ptr<AudioStream> stream);

    bool IsPlaying() const;  // until the playback stops
    bool IsSequence() const;
    bool IsPaused() const;
    float Volume() const;  // own volume; 1 when finished
    bool Mute() const;
    bool Loop() const;
    bool IgnoreListenerPause() const;
    float Time() const;      // seconds into the clip
    ClipPtr Clip() const;    // none when finished
    float Length() const;    // seconds; 0 when finished
    float TimeLeft() const;  // seconds: a sequence's full length, a clip's remaining time; 0 when finished

    PlayingSound& Volume(float volume);  // a negative volume means 1
    PlayingSound& Loop(bool loop);
    PlayingSound& Mute(bool mute);
    PlayingSound& Pitch(float pitch);
    PlayingSound& Time(float seconds);
    // Called at the natural end; on a finished handle, at once.
    PlayingSound& OnComplete(std::function<void()> callback);
    // Called when the playback stops; on a finished handle, at once.
    PlayingSound& OnStop(std::function<void()> callback);

    void Stop();
    void Stop(float fade_duration);  // seconds
    void Pause(bool paused);
    PlayingSound& Wait() { return *this; }
    // True, with the source, when the sound plays on a source the caller handed in.
    bool TryGetSource(engine::AudioSource*& source) const;
    // Lets go of the playback: this handle answers as finished from now on (its copies do not).
    void Dispose();

    explicit operator float() const { return TimeLeft(); }
    engine::WaitWhile operator co_await() const {
        return engine::WaitWhile([sound = *this] { return sound.IsPlaying(); });
    }

    bool allowWarnings = false;  // set on handles made on a busy stream

private:
    // The playback still runs; otherwise logs the finished-handle warning (when allowed) and says no.
    bool Check() const;

    std::shared_ptr<AudioStream> _stream;
    uint64_t _playback = 0;
};

}  // namespace Quillmoss::Audio
