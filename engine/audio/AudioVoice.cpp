/*
 * Pairs locally kept settings with one mixer voice. Setters store the value and pass it on, so the
 * getters work without a mixer, while playing state and position are read back from the mixer,
 * which changes them as sound advances. Times in seconds are converted to clip frames here.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioVoice::AudioVoice(std::shared_ptr<AudioMixer> mixer)
    : _mixer(std::move(mixer)), _voice(_mixer != nullptr ? _mixer->CreateVoice() : VoiceHandle{}) {}

AudioVoice::~AudioVoice() {
    if (_mixer != nullptr) _mixer->DestroyVoice(_voice);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Copied before the move below, so both this object and the mixer hold the clip.
    _clip = clip;
    if (_mixer != nullptr) _mixer->SetClip(_voice, std::move(clip));
}

double AudioVoice::ClipLength() const {
    return _clip == nullptr ? 0.0 : _clip->Length();
}

void AudioVoice::Play() {
    if (_mixer != nullptr) _mixer->Play(_voice);
}

void AudioVoice::Stop() {
    if (_mixer != nullptr) _mixer->Stop(_voice);
}

void AudioVoice::Pause() {
    if (_mixer != nullptr) _mixer->Pause(_voice);
}

void AudioVoice::UnPause() {
    if (_mixer != nullptr) _mixer->Resume(_voice);
}

bool AudioVoice::IsPlaying() const {
    // One snapshot supplies both flags, so a mix in between can't make them disagree.
    VoiceState state = State();
    return state.playing && !state.paused;
}

bool AudioVoice::IsPaused() const {
    return State().paused;
}

void AudioVoice::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_mixer != nullptr) _mixer->SetVolume(_voice, _volume);
}

void AudioVoice::SetPitch(float pitch) {
    // Kept as given: after SetPitch(-6), Pitch() returns -6 while the mixer plays at 4.
    _pitch = pitch;
    if (_mixer != nullptr) _mixer->SetPitch(_voice, pitch);
}

void AudioVoice::SetLoop(bool loop) {
    _loop = loop;
    if (_mixer != nullptr) _mixer->SetLoop(_voice, loop);
}

void AudioVoice::SetMute(bool mute) {
    _mute = mute;
    if (_mixer != nullptr) _mixer->SetMute(_voice, mute);
}

void AudioVoice::SetIgnoreListenerPause(bool ignore) {
    _ignoreListenerPause = ignore;
    if (_mixer != nullptr) _mixer->SetIgnoreListenerPause(_voice, ignore);
}

double AudioVoice::Time() const {
    return _clip == nullptr ? 0.0 : State().position / _clip->SampleRate();
}

void AudioVoice::SetTime(double seconds) {
    // Uses the clip's own rate, not the output's: 0.5 s of a 44100 Hz clip is frame 22050 at any
    // pitch.
    if (_clip != nullptr) SetPosition(seconds * _clip->SampleRate());
}

int64_t AudioVoice::TimeSamples() const {
    return static_cast<int64_t>(std::floor(State().position));
}

void AudioVoice::SetTimeSamples(int64_t frames) {
    SetPosition(static_cast<double>(frames));
}

VoiceState AudioVoice::State() const {
    return _mixer != nullptr ? _mixer->State(_voice) : VoiceState{};
}

void AudioVoice::SetPosition(double frames) {
    if (_mixer != nullptr) _mixer->SetPosition(_voice, frames);
}

}  // namespace engine
