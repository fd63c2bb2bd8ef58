#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <memory>

namespace engine {

// One playback channel: a clip, its settings and its transport, owning one voice of a mixer for as
// long as it lives. This is the engine's audio source; the AudioSource component wraps it. Main
// thread. Without a mixer, or when its mixer was full, it keeps its settings but plays nothing and
// reads as stopped.
class AudioVoice {
public:
    // Takes a voice from `mixer` (may be null), which is kept alive at least as long as this object.
    explicit AudioVoice(std::shared_ptr<AudioMixer> mixer);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    bool HasVoice() const { return _voice.IsValid(); }

    // Replaces the clip (null for none) and stops playback.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    double ClipLength() const;  // seconds at pitch 1; 0 without a clip

    // Starts from Time() when stopped (0 unless SetTime was called), from the start when playing or
    // paused. Without a clip: nothing.
    void Play();
    void Stop();   // Time() back to 0
    void Pause();  // keeps Time(); IsPlaying() goes false until UnPause
    void UnPause();

    // Playing and not paused (true during a listener pause); false once a one-shot reaches its end.
    bool IsPlaying() const;
    bool IsPaused() const;

    float Volume() const { return _volume; }  // 0..1
    void SetVolume(float volume);             // clamped to 0..1
    float Pitch() const { return _pitch; }    // playback rate
    void SetPitch(float pitch);               // its magnitude plays, up to AudioMixer::kMaxPitch
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);  // silent while the position goes on
    bool IgnoreListenerPause() const { return _ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore);

    double Time() const;           // seconds into the clip; 0 when stopped or ended
    void SetTime(double seconds);  // clamped to the clip; wraps when looping
    int64_t TimeSamples() const;   // frames into the clip
    void SetTimeSamples(int64_t frames);

private:
    VoiceState State() const;
    void SetPosition(double frames);

    std::shared_ptr<AudioMixer> _mixer;
    VoiceHandle _voice;
    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _ignoreListenerPause = false;
};

}  // namespace engine
