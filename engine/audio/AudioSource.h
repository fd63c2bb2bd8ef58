#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/runtime/Component.h"

#include <memory>

namespace engine {

// A scene object's audio source: one clip at a time, played through the voice it holds in the
// current AudioSystem's mixer, which does the work. Without an audio system it keeps its settings and
// plays nothing. Disabling the source or deactivating its object stops it.
class AudioSource : public Component {
public:
    AudioSource();

    const std::shared_ptr<const AudioClip>& Clip() const { return _voice.Clip(); }
    void SetClip(std::shared_ptr<const AudioClip> clip);  // stops playback
    // Plays the clip when the source is enabled and when it starts; true unless switched off.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Starts from Time() when stopped, from the start when playing or paused. A source that is not
    // active and enabled does not play (a warning says so).
    void Play();
    void Stop();  // Time() back to 0
    void Pause();
    void UnPause();
    bool IsPlaying() const { return _voice.IsPlaying(); }  // false while paused and once a one-shot ends
    bool IsPaused() const { return _voice.IsPaused(); }

    float Volume() const { return _voice.Volume(); }  // 0..1
    void SetVolume(float volume) { _voice.SetVolume(volume); }
    float Pitch() const { return _voice.Pitch(); }
    void SetPitch(float pitch) { _voice.SetPitch(pitch); }
    bool Loop() const { return _voice.Loop(); }
    void SetLoop(bool loop) { _voice.SetLoop(loop); }
    bool Mute() const { return _voice.Mute(); }
    void SetMute(bool mute) { _voice.SetMute(mute); }
    bool IgnoreListenerPause() const { return _voice.IgnoreListenerPause(); }
    void SetIgnoreListenerPause(bool ignore) { _voice.SetIgnoreListenerPause(ignore); }
    double Time() const { return _voice.Time(); }  // seconds into the clip
    void SetTime(double seconds) { _voice.SetTime(seconds); }
    int64_t TimeSamples() const { return _voice.TimeSamples(); }  // frames into the clip
    void SetTimeSamples(int64_t frames) { _voice.SetTimeSamples(frames); }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    // Clip name, playing, paused, time, volume, pitch, loop and mute.
    void Describe(nlohmann::json& state) const override;

private:
    AudioVoice _voice;
    bool _playOnAwake = true;
};

}  // namespace engine
