/*
 * Connects an AudioVoice to the component life cycle. The voice takes its mixer once, at
 * construction, so a source made before there is an AudioSystem stays silent even if one is made
 * later. Playback can begin from Play, OnEnable or Start, and OnDisable stops it and returns the
 * position to 0.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::shared_ptr<AudioMixer> CurrentMixer() {
    AudioSystem* system = AudioSystem::Current();
    return system != nullptr ? system->SharedMixer() : nullptr;
}

}  // namespace

AudioSource::AudioSource() : _voice(CurrentMixer()) {}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    _voice.SetClip(std::move(clip));
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play a disabled audio source; enable it and its object first",
                     this);
        return;
    }
    _voice.Play();
}

void AudioSource::Stop() {
    _voice.Stop();
}

void AudioSource::Pause() {
    _voice.Pause();
}

void AudioSource::UnPause() {
    _voice.UnPause();
}

void AudioSource::OnEnable() {
    if (_playOnAwake && Clip() != nullptr) _voice.Play();
}

// The IsPlaying test matters because playing a voice that already sounds, for instance from
// OnEnable, would restart it from frame 0.
void AudioSource::Start() {
    // Builders set the clip after adding the source, so the first chance to play it is here.
    if (_playOnAwake && Clip() != nullptr && !_voice.IsPlaying()) _voice.Play();
}

void AudioSource::OnDisable() {
    _voice.Stop();
}

void AudioSource::Describe(nlohmann::json& state) const {
    state["clip"] = Clip() != nullptr ? nlohmann::json(Clip()->Name()) : nlohmann::json(nullptr);
    state["playing"] = IsPlaying();
    state["paused"] = IsPaused();
    state["time"] = Time();
    state["volume"] = Volume();
    state["pitch"] = Pitch();
    state["loop"] = Loop();
    state["mute"] = Mute();
}

}  // namespace engine
