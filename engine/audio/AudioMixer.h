#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"

#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// What a voice is doing, read in one go.
struct VoiceState {
    bool playing = false;  // started and not yet stopped or ended (true while paused)
    bool paused = false;
    double position = 0;  // frames into the clip; 0 once stopped or ended
};

// Mixes a fixed pool of voices into the output. Voices are made and changed on the main thread; Mix
// and Advance run on the audio thread (or the main thread when there is no device). One mutex guards
// the voices and is held only for a field change or one buffer's mix; neither Mix nor Advance
// allocates, and clips are only ever released on the calling (main) thread.
class AudioMixer {
public:
    static constexpr int kDefaultVoices = 256;
    static constexpr float kMaxPitch = 4.0f;

    explicit AudioMixer(int outputRate = AudioClip::kDefaultSampleRate, int voiceCapacity = kDefaultVoices);

    // A new stopped voice without a clip (volume 1, pitch 1, no loop); an invalid handle, with a
    // warning, when every voice of the pool is taken.
    VoiceHandle CreateVoice();
    // Stops the voice and frees its slot; its handle and every copy go stale.
    void DestroyVoice(VoiceHandle voice);
    bool IsAlive(VoiceHandle voice) const;
    int LiveVoices() const;

    // Replaces the clip (null for none); stops the voice.
    void SetClip(VoiceHandle voice, std::shared_ptr<const AudioClip> clip);
    void SetVolume(VoiceHandle voice, float volume);  // 0..1, clamped; changes ramp over 5 ms
    void SetPitch(VoiceHandle voice, float pitch);    // playback rate; magnitude used, at most kMaxPitch
    void SetLoop(VoiceHandle voice, bool loop);
    void SetMute(VoiceHandle voice, bool mute);  // silent, but the position goes on
    // A voice that ignores the listener pause keeps playing while SetListenerPaused(true) holds.
    void SetIgnoreListenerPause(VoiceHandle voice, bool ignore);

    // Starts from the current position when stopped; from the start when already playing or paused.
    void Play(VoiceHandle voice);
    void Stop(VoiceHandle voice);    // position back to 0
    void Pause(VoiceHandle voice);   // keeps the position; only while playing
    void Resume(VoiceHandle voice);  // only while paused
    // Frames into the clip, clamped to its length (wrapped when looping); a stopped voice starts here.
    void SetPosition(VoiceHandle voice, double frames);

    // Playback state; a stale handle reads as stopped.
    VoiceState State(VoiceHandle voice) const;

    void SetMasterVolume(float volume);  // 0..1, clamped; scales every voice
    float MasterVolume() const;
    // While paused, only voices that ignore the listener pause advance; the others hold their place.
    void SetListenerPaused(bool paused);
    bool ListenerPaused() const;

    // Output frames per second; clips of other rates are resampled.
    void SetOutputRate(int framesPerSecond);
    int OutputRate() const;

    // Writes `frames` interleaved frames of `channels` channels (overwriting `out`), clamped to -1..1,
    // and moves every sounding voice on. Audio thread.
    void Mix(float* out, int frames, int channels);
    // Moves every sounding voice on by `frames` output frames without producing sound (no device).
    void Advance(int64_t frames);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        uint32_t generation = 1;
        bool alive = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool mute = false;
        bool ignoreListenerPause = false;
        bool playing = false;
        bool paused = false;
        double position = 0;
        float appliedGain = 0;  // gain reached by the last mix, for ramps
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    bool Sounding(const Voice& voice) const;
    float TargetGain(const Voice& voice) const;
    double Step(const Voice& voice) const;
    void MixVoice(Voice& voice, float* out, int frames, int channels);
    template <int ClipChannels, int OutChannels>
    void MixVoiceInto(Voice& voice, float* out, int frames, int channels);
    static void Rewind(Voice& voice);

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;   // fixed size, so pointers to voices stay valid
    std::vector<uint32_t> _free;  // free slots, popped from the back
    float _masterVolume = 1.0f;
    bool _listenerPaused = false;
    int _outputRate;
};

}  // namespace engine
