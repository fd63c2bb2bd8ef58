#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Quillmoss::Audio {

class AudioHandler;
class AudioSequenceStream;
class AudioStreamContainer;
class PlayingSound;

using ClipPtr = std::shared_ptr<const engine::AudioClip>;

// One playback channel: an engine audio source of one group, playing one clip or a sequence of clips
// with pauses between them. Made and started only by its group and the sound handler; game code holds
// a PlayingSound. Streams are pooled and reused; a stream is free while it is not busy. Main thread.
class AudioStream final : public std::enable_shared_from_this<AudioStream> {
public:
    float volume() const { return _volume_self; }  // own volume, before the group's
    void volume(float value);                      // source volume = group volume × multiplier × value
    float pitch() const;
    void pitch(float value);
    float time() const;  // seconds into the clip
    void time(float seconds);
    bool ignoreListenerPause() const;
    bool loop() const;  // the sequence's loop while a sequence runs, else the source's
    void loop(bool value);
    bool mute() const;  // the source's mute (own or the group's)
    void mute(bool value);
    // Seconds: the sequence's full length, else clip length ÷ |pitch|; 0 without a clip.
    float length() const;
    // Seconds: 0 when not busy, else clip length ÷ pitch − time.
    float timeLeft() const;

    bool IsPlaying() const { return _busy; }          // playing or paused
    bool IsPlaying(std::string_view snd_name) const;  // the current clip has exactly this name
    bool IsSequence() const { return _sequence_playing != nullptr; }
    bool IsPaused() const { return _paused; }

    // Stops at once; completion callbacks do not run, stop callbacks do.
    void Stop();
    // Ramps the volume to 0 over `fade_duration` seconds (at most the time left), then stops.
    void Stop(float fade_duration);
    void Pause(bool pause);

    ClipPtr GetClip() const;                 // none without a source
    const std::string& GetClipName() const;  // "" without a clip
    std::string GetName() const;             // the source object's name, or "source is missing"

    // Once, when the playback reaches its natural end.
    engine::Event<> OnComplete;
    // Once, whenever the playback stops (after OnComplete on a natural end).
    engine::Event<> OnStop;

    // True while the source exists.
    explicit operator bool() const { return GetSource() != nullptr; }

private:
    friend class AudioHandler;
    friend class AudioSequenceStream;
    friend class AudioStreamContainer;
    friend class PlayingSound;

    AudioStream(engine::AudioSource* source, AudioStreamContainer* container, bool custom_source);
    // Makes a stream on `source` and adds it to `container`'s pool.
    static std::shared_ptr<AudioStream> Create(engine::AudioSource* source, AudioStreamContainer* container,
                                               bool custom_source);

    PlayingSound Play(const AudioHandler& handler, bool firstOnly);
    // The natural end: OnComplete, then Stop().
    void CompleteStream();
    engine::AudioSource* GetSource() const { return _src.Get(); }
    void OnGroupMute(bool muted);
    void OnGroupVolume(float volume);
    // Counts playbacks, so a PlayingSound can tell its own playback from a later one on this stream.
    uint64_t Playback() const { return _playback; }

    float GroupVolume() const;  // the group's volume × multiplier, 1 without a group
    bool GroupMute() const;
    void StartEndMonitor();
    void StopEndMonitor();
    void SmoothVolumeChange(float target, float duration, std::function<void()> callback);
    static engine::Routine EndMonitor(std::shared_ptr<AudioStream> stream);
    static engine::Routine VolumeRamp(std::shared_ptr<AudioStream> stream, float target, float duration,
                                      std::function<void()> callback);

    engine::Ref<engine::AudioSource> _src;
    AudioStreamContainer* _container;  // none once a stream on a caller's source has stopped
    bool _paused = false;
    bool _busy = false;
    bool _mute_self = false;
    float _volume_self = 1.0f;
    bool _custom_source;
    engine::RoutineHandle _sound_stop_monitor;
    std::shared_ptr<AudioSequenceStream> _sequence_playing;
    engine::RoutineHandle _smooth_voume_change_action;
    uint64_t _playback = 0;
};

}  // namespace Quillmoss::Audio
