/*
 * Mixes a fixed pool of voices into interleaved float output. The control calls look a voice up by
 * handle under the mutex and change its fields; Mix and Advance take the same mutex and move the
 * sounding voices on. Mix sums each voice through MixVoice, which picks a MixVoiceInto for the
 * channel layout, while Advance only moves positions. A voice needs a clip with frames before Play
 * starts it, and stopping, swapping the clip or reaching a one-shot's end goes through Rewind.
 * Gain changes are spread over frames by moving appliedGain towards TargetGain.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/runtime/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Gain moves by at most full scale per this many output frames (5 ms at 48 kHz), so volume changes,
// mutes and resumes never click.
constexpr float kGainSlewPerFrame = 1.0f / 240.0f;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

AudioMixer::AudioMixer(int outputRate, int voiceCapacity)
    : _voices(static_cast<size_t>(std::max(voiceCapacity, 1))), _outputRate(std::max(outputRate, 1)) {
    _free.reserve(_voices.size());
    // Pushed in descending order because slots are popped from the back: with 256 voices the list
    // runs 255 to 0, and the first CreateVoice gets slot 0.
    for (size_t i = _voices.size(); i > 0; --i) _free.push_back(static_cast<uint32_t>(i - 1));
}

VoiceHandle AudioMixer::CreateVoice() {
    std::unique_lock lock(_mutex);
    if (_free.empty()) {
        // Unlocked first so that formatting and writing the warning don't hold up a mix. The size
        // can still be read, as the pool is never resized.
        lock.unlock();
        Log::Warning(
            Log::Format("AudioMixer: all {0} voices are in use, so a sound will not play; destroy "
                        "voices that are no longer needed",
                        _voices.size()));
        return {};
    }
    uint32_t index = _free.back();
    _free.pop_back();
    Voice& voice = _voices[index];
    // The generation has to outlive the reset below: going back to 1 could make a stale handle to
    // this slot match again.
    uint32_t generation = voice.generation;
    voice = Voice{};
    voice.generation = generation;
    voice.alive = true;
    return {index, generation};
}

void AudioMixer::DestroyVoice(VoiceHandle handle) {
    std::shared_ptr<const AudioClip> released;  // freed after the lock, never on the audio thread
    std::lock_guard lock(_mutex);
    Voice* voice = Find(handle);
    if (voice == nullptr) return;
    released = std::move(voice->clip);
    voice->alive = false;
    voice->playing = false;
    // Zero marks an invalid handle, so a generation that wraps from 4294967295 to 0 goes on to 1.
    if (++voice->generation == 0) voice->generation = 1;
    _free.push_back(handle.index);
}

bool AudioMixer::IsAlive(VoiceHandle handle) const {
    std::lock_guard lock(_mutex);
    return Find(handle) != nullptr;
}

int AudioMixer::LiveVoices() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_voices.size() - _free.size());
}

void AudioMixer::SetClip(VoiceHandle handle, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(_mutex);
    Voice* voice = Find(handle);
    if (voice == nullptr) return;
    // Position and playing state belong to the old clip. Since this stops the voice and Play
    // refuses a null or empty clip, a sounding voice has at least one frame, which Step and the
    // fmod wraps depend on.
    Rewind(*voice);
    std::swap(voice->clip, clip);  // the old clip leaves with `clip`, after the lock
}

void AudioMixer::SetVolume(VoiceHandle handle, float volume) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(handle)) voice->volume = Clamp01(volume);
}

void AudioMixer::SetPitch(VoiceHandle handle, float pitch) {
    std::lock_guard lock(_mutex);
    // A pitch of -2 plays forwards at 2, and 6 is held to 4. At 0 the voice keeps playing but its
    // position stands still.
    if (Voice* voice = Find(handle)) voice->pitch = std::min(std::fabs(pitch), kMaxPitch);
}

void AudioMixer::SetLoop(VoiceHandle handle, bool loop) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(handle)) voice->loop = loop;
}

void AudioMixer::SetMute(VoiceHandle handle, bool mute) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(handle)) voice->mute = mute;
}

void AudioMixer::SetIgnoreListenerPause(VoiceHandle handle, bool ignore) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(handle)) voice->ignoreListenerPause = ignore;
}

void AudioMixer::Play(VoiceHandle handle) {
    std::lock_guard lock(_mutex);
    Voice* voice = Find(handle);
    if (voice == nullptr || voice->clip == nullptr || voice->clip->Frames() == 0) return;
    // A paused voice still counts as playing, so Play restarts it too; only a stopped voice keeps
    // a position given by SetPosition.
    if (voice->playing) voice->position = 0;
    voice->playing = true;
    voice->paused = false;
    // Clips begin at silence; a start in the middle fades in over the ramp instead of clicking.
    voice->appliedGain = voice->position == 0 ? TargetGain(*voice) : 0.0f;
}

void AudioMixer::Stop(VoiceHandle handle) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(handle)) Rewind(*voice);
}

void AudioMixer::Pause(VoiceHandle handle) {
    std::lock_guard lock(_mutex);
    Voice* voice = Find(handle);
    if (voice != nullptr && voice->playing) voice->paused = true;
}

void AudioMixer::Resume(VoiceHandle handle) {
    std::lock_guard lock(_mutex);
    Voice* voice = Find(handle);
    if (voice == nullptr || !voice->paused) return;
    voice->paused = false;
    // The waveform is cut back in mid-swing, so the gain climbs from zero again.
    voice->appliedGain = 0.0f;
}

void AudioMixer::SetPosition(VoiceHandle handle, double frames) {
    std::lock_guard lock(_mutex);
    Voice* voice = Find(handle);
    if (voice == nullptr || voice->clip == nullptr) return;
    double length = static_cast<double>(voice->clip->Frames());
    // In a clip of 100 frames, 250 wraps to 50 when looping; a one-shot is held to 99, so its last
    // frame still plays. Negative positions become 0 in both cases. The inner max keeps the upper
    // bound at 0 for an empty clip, since std::clamp needs low <= high.
    if (voice->loop && length > 0 && frames >= length) frames = std::fmod(frames, length);
    voice->position = std::clamp(frames, 0.0, std::max(length - 1.0, 0.0));
    // A jump lands on an unrelated sample, so a sounding voice fades in again. Play and Resume set
    // the gain themselves for voices that are stopped or paused.
    if (Sounding(*voice)) voice->appliedGain = 0.0f;
}

VoiceState AudioMixer::State(VoiceHandle handle) const {
    std::lock_guard lock(_mutex);
    const Voice* voice = Find(handle);
    if (voice == nullptr) return {};
    return {voice->playing, voice->paused, voice->position};
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _masterVolume = Clamp01(volume);
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(_mutex);
    return _masterVolume;
}

void AudioMixer::SetListenerPaused(bool paused) {
    std::lock_guard lock(_mutex);
    _listenerPaused = paused;
}

bool AudioMixer::ListenerPaused() const {
    std::lock_guard lock(_mutex);
    return _listenerPaused;
}

void AudioMixer::SetOutputRate(int framesPerSecond) {
    std::lock_guard lock(_mutex);
    _outputRate = std::max(framesPerSecond, 1);
}

int AudioMixer::OutputRate() const {
    std::lock_guard lock(_mutex);
    return _outputRate;
}

void AudioMixer::Mix(float* out, int frames, int channels) {
    if (frames <= 0 || channels <= 0) return;
    float* end = out + static_cast<size_t>(frames) * static_cast<size_t>(channels);
    // Voices add to the buffer, so it has to start at silence.
    std::fill(out, end, 0.0f);
    {
        std::lock_guard lock(_mutex);
        for (Voice& voice : _voices) {
            if (Sounding(voice)) MixVoice(voice, out, frames, channels);
        }
    }
    // Limits the sum and not each voice: two voices at 0.8 add up to 1.6 and leave as 1.0. It
    // touches only the caller's buffer, so the lock is already released.
    for (float* sample = out; sample != end; ++sample) *sample = std::clamp(*sample, -1.0f, 1.0f);
}

void AudioMixer::Advance(int64_t frames) {
    if (frames <= 0) return;
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        if (!Sounding(voice)) continue;
        // No samples are produced here, so the gain goes straight to its target without a ramp.
        voice.appliedGain = TargetGain(voice);
        double length = static_cast<double>(voice.clip->Frames());
        voice.position += static_cast<double>(frames) * Step(voice);
        if (voice.position < length) continue;
        if (voice.loop) {
            voice.position = std::fmod(voice.position, length);
        } else {
            Rewind(voice);
        }
    }
}

// Call with _mutex held and use the pointer only under that lock, since the slot can be destroyed
// and reused afterwards. A bad index, a free slot or an older generation gives null.
AudioMixer::Voice* AudioMixer::Find(VoiceHandle handle) {
    if (!handle.IsValid() || handle.index >= _voices.size()) return nullptr;
    Voice& voice = _voices[handle.index];
    return voice.alive && voice.generation == handle.generation ? &voice : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle handle) const {
    return const_cast<AudioMixer*>(this)->Find(handle);
}

bool AudioMixer::Sounding(const Voice& voice) const {
    return voice.alive && voice.playing && !voice.paused && (!_listenerPaused || voice.ignoreListenerPause);
}

// Mute overrides both volumes; otherwise they multiply, so 0.5 under a master of 0.5 gives 0.25.
float AudioMixer::TargetGain(const Voice& voice) const {
    return voice.mute ? 0.0f : voice.volume * _masterVolume;
}

// Clip frames per output frame: a 24000 Hz clip at pitch 1.5 into 48000 Hz moves 0.75 frames each
// time. The voice must have a clip.
double AudioMixer::Step(const Voice& voice) const {
    return static_cast<double>(voice.pitch) * voice.clip->SampleRate() / _outputRate;
}

void AudioMixer::MixVoice(Voice& voice, float* out, int frames, int channels) {
    // Both gains must be zero: a voice muted a moment ago still has appliedGain left and needs the
    // full path to ramp down. The comparison is exact because the ramp's last step lands on the
    // target of 0.
    if (voice.appliedGain == 0.0f && TargetGain(voice) == 0.0f) {
        // Silent voices only move on; there is nothing to add.
        double length = static_cast<double>(voice.clip->Frames());
        voice.position += frames * Step(voice);
        if (voice.position >= length) {
            if (voice.loop) {
                voice.position = std::fmod(voice.position, length);
            } else {
                Rewind(voice);
            }
        }
        return;
    }
    // Channel counts are settled here once per buffer, so the sample loop has no layout branches
    // to run.
    bool stereoClip = voice.clip->Channels() == 2;
    if (channels == 1) {
        stereoClip ? MixVoiceInto<2, 1>(voice, out, frames, channels)
                   : MixVoiceInto<1, 1>(voice, out, frames, channels);
    } else if (channels == 2) {
        stereoClip ? MixVoiceInto<2, 2>(voice, out, frames, channels)
                   : MixVoiceInto<1, 2>(voice, out, frames, channels);
    } else {
        stereoClip ? MixVoiceInto<2, 0>(voice, out, frames, channels)
                   : MixVoiceInto<1, 0>(voice, out, frames, channels);
    }
}

// OutChannels 0 means "channels at run time": the clip goes to the first two, the rest stay silent.
template <int ClipChannels, int OutChannels>
void AudioMixer::MixVoiceInto(Voice& voice, float* out, int frames, int channels) {
    const float* samples = voice.clip->Samples().data();
    const int64_t length = voice.clip->Frames();
    const double end = static_cast<double>(length);
    const double step = Step(voice);
    const int stride = OutChannels == 0 ? channels : OutChannels;
    const float target = TargetGain(voice);
    float gain = voice.appliedGain;
    double position = voice.position;
    for (int frame = 0; frame < frames; ++frame) {
        // Tested before reading, so a position that reaches the end on a buffer's last frame is
        // handled by the next mix; until then a one-shot still reads as playing.
        if (position >= end) {
            if (!voice.loop) {
                Rewind(voice);
                return;
            }
            position = std::fmod(position, end);
        }
        // Linear interpolation between neighbouring frames: position 2.25 between samples 0.4 and
        // 0.8 gives 0.5. On the last frame a loop blends towards frame 0, so the seam is smooth.
        int64_t i = static_cast<int64_t>(position);
        float t = static_cast<float>(position - static_cast<double>(i));
        int64_t next = i + 1 < length ? i + 1 : (voice.loop ? 0 : -1);  // past a one-shot's end is silence
        float left;
        float right;
        if constexpr (ClipChannels == 1) {
            float a = samples[i];
            float b = next >= 0 ? samples[next] : 0.0f;
            left = right = a + (b - a) * t;
        } else {
            float a0 = samples[2 * i];
            float a1 = samples[2 * i + 1];
            float b0 = next >= 0 ? samples[2 * next] : 0.0f;
            float b1 = next >= 0 ? samples[2 * next + 1] : 0.0f;
            left = a0 + (b0 - a0) * t;
            right = a1 + (b1 - a1) * t;
        }
        // Moves at most 1/240 per frame and never past the target: going from 0 to 0.5 takes about
        // 120 frames.
        gain += std::clamp(target - gain, -kGainSlewPerFrame, kGainSlewPerFrame);
        float* o = out + static_cast<size_t>(frame) * static_cast<size_t>(stride);
        if constexpr (OutChannels == 1) {
            // Averaging keeps a mono clip at its own level, as left and right are equal, and stops
            // a stereo clip from doubling.
            o[0] += 0.5f * (left + right) * gain;
        } else {
            o[0] += left * gain;
            o[1] += right * gain;
        }
        position += step;
    }
    // Reached only when the buffer was filled; a one-shot that ends returns earlier, so Rewind's
    // zeros are not overwritten.
    voice.position = position;
    voice.appliedGain = gain;
}

void AudioMixer::Rewind(Voice& voice) {
    voice.playing = false;
    voice.paused = false;
    voice.position = 0;
    voice.appliedGain = 0.0f;
}

}  // namespace engine
