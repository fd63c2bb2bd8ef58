#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioVoice::AudioVoice(std::shared_ptr<AudioMixer> mixer)
    : _mixer(std::move(mixer)), _voice(_mixer->CreateVoice()) {}

AudioVoice::~AudioVoice() {
    _mixer->DestroyVoice(_voice);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    _clip = clip;
    _mixer->SetClip(_voice, std::move(clip));
}

double AudioVoice::ClipLength() const {
    return _clip == nullptr ? 0.0 : _clip->Length();
}

void AudioVoice::Play() {
    _mixer->Play(_voice);
}
void AudioVoice::Stop() {
    _mixer->Stop(_voice);
}
void AudioVoice::Pause() {
    _mixer->Pause(_voice);
}
void AudioVoice::UnPause() {
    _mixer->Resume(_voice);
}

bool AudioVoice::IsPlaying() const {
    VoiceState state = _mixer->State(_voice);
    return state.playing && !state.paused;
}

bool AudioVoice::IsPaused() const {
    return _mixer->State(_voice).paused;
}

void AudioVoice::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    _mixer->SetVolume(_voice, _volume);
}

void AudioVoice::SetPitch(float pitch) {
    _pitch = pitch;
    _mixer->SetPitch(_voice, pitch);
}

void AudioVoice::SetLoop(bool loop) {
    _loop = loop;
    _mixer->SetLoop(_voice, loop);
}

void AudioVoice::SetMute(bool mute) {
    _mute = mute;
    _mixer->SetMute(_voice, mute);
}

void AudioVoice::SetIgnoreListenerPause(bool ignore) {
    _ignoreListenerPause = ignore;
    _mixer->SetIgnoreListenerPause(_voice, ignore);
}

double AudioVoice::Time() const {
    if (_clip == nullptr) return 0.0;
    return _mixer->State(_voice).position / _clip->SampleRate();
}

void AudioVoice::SetTime(double seconds) {
    if (_clip == nullptr) return;
    _mixer->SetPosition(_voice, seconds * _clip->SampleRate());
}

int64_t AudioVoice::TimeSamples() const {
    return static_cast<int64_t>(std::floor(_mixer->State(_voice).position));
}

void AudioVoice::SetTimeSamples(int64_t frames) {
    _mixer->SetPosition(_voice, static_cast<double>(frames));
}

}  // namespace engine
