/*
 * Runs one playback at a time on an engine source. Play() copies the handler's settings to the
 * source, marks the stream busy and either plays a single clip, watched by an end monitor, or
 * hands the list to an AudioSequenceStream. A natural end from either goes through
 * CompleteStream() into Stop(), while a forced stop enters at Stop() directly, so the cleanup and
 * the return to the free state happen in one place. The source may vanish at any time, so methods
 * fetch it through GetSource() and check for null. The stream keeps its own volume and mute apart
 * from the group's and combines them when writing to the source.
 */
#include "game/audio/AudioStream.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/audio/AudioHandler.h"
#include "game/audio/AudioSequenceStream.h"
#include "game/audio/AudioStreamContainer.h"
#include "game/audio/PlayingSound.h"
#include "game/audio/RoutineHandler.h"
#include "game/audio/Utils.h"
#include "game/audio/WaitForEndAudioSource.h"

#include <algorithm>
#include <cmath>

namespace Quillmoss::Audio {
namespace {

void LogError(std::string_view message) {
    engine::Log::Error(std::string("AudioStream: ") + std::string(message));
}

// Takes the callbacks out before calling them, so each runs once and may subscribe anew.
void TakeAndCall(engine::Event<>& callbacks, std::string_view prefix) {
    if (!callbacks.HasSubscribers()) return;
    engine::Event<> taken = std::move(callbacks);
    // A callback's std::exception is logged here and goes no further, so CompleteStream() still
    // reaches Stop().
    try {
        taken.Invoke();
    } catch (const std::exception& e) {
        Utils::LogException(e, prefix);
    }
}

// Streams are reused, so subscribers left from the previous playback are dropped first. Empty
// functions are skipped because invoking one would throw.
void Replace(engine::Event<>& callbacks, const std::vector<std::function<void()>>& with) {
    callbacks.Clear();
    for (const std::function<void()>& callback : with) {
        if (callback) callbacks.Subscribe(callback);
    }
}

}  // namespace

AudioStream::AudioStream(engine::AudioSource* source, AudioStreamContainer* container, bool custom_source)
    : _src(source), _container(container), _custom_source(custom_source) {
    if (source != nullptr) source->SetPlayOnAwake(false);
}

std::shared_ptr<AudioStream> AudioStream::Create(engine::AudioSource* source, AudioStreamContainer* container,
                                                 bool custom_source) {
    // The constructor is private, which rules out std::make_shared. Binding comes after, since the
    // pool shares ownership.
    std::shared_ptr<AudioStream> stream(new AudioStream(source, container, custom_source));
    if (container != nullptr) container->BindStream(stream);
    return stream;
}

float AudioStream::GroupVolume() const {
    return _container != nullptr ? _container->VolumeMultiplierForStreams() : 1.0f;
}

bool AudioStream::GroupMute() const {
    return _container != nullptr && _container->IsMuted();
}

// The own value is stored unscaled, so a later group change can be applied to it afresh. With own
// volume 0.5 and group volume 0.8 the source gets 0.4; if the group then goes to 0.4,
// OnGroupVolume() sets 0.2.
void AudioStream::volume(float value) {
    _volume_self = value;
    if (engine::AudioSource* src = GetSource()) src->SetVolume(GroupVolume() * value);
}

float AudioStream::pitch() const {
    const engine::AudioSource* src = GetSource();
    return src != nullptr ? src->Pitch() : 1.0f;
}

void AudioStream::pitch(float value) {
    if (engine::AudioSource* src = GetSource()) src->SetPitch(value);
}

float AudioStream::time() const {
    const engine::AudioSource* src = GetSource();
    return src != nullptr ? static_cast<float>(src->Time()) : 0.0f;
}

void AudioStream::time(float seconds) {
    if (engine::AudioSource* src = GetSource()) src->SetTime(seconds);
}

bool AudioStream::ignoreListenerPause() const {
    const engine::AudioSource* src = GetSource();
    return src != nullptr && src->IgnoreListenerPause();
}

bool AudioStream::loop() const {
    if (_sequence_playing != nullptr) return _sequence_playing->loop;
    const engine::AudioSource* src = GetSource();
    return src != nullptr && src->Loop();
}

void AudioStream::loop(bool value) {
    engine::AudioSource* src = GetSource();
    if (!_busy) {
        if (src != nullptr) src->SetLoop(value);
        return;
    }
    // The sequence reads this flag only on reaching its end, so a change takes effect there. The
    // source's own loop stays off, as each clip has to end for the next to start.
    if (_sequence_playing != nullptr) {
        _sequence_playing->loop = value;
        return;
    }
    if (src != nullptr) src->SetLoop(value);
    // A looping clip has no natural end to wait for.
    if (value) {
        StopEndMonitor();
    } else {
        // The sound now ends after this pass, so watch for that end.
        StartEndMonitor();
    }
}

bool AudioStream::mute() const {
    const engine::AudioSource* src = GetSource();
    return src != nullptr && src->Mute();
}

// The own wish is remembered apart from what the source gets: clearing it while the group is muted
// leaves the source silent until the group is unmuted.
void AudioStream::mute(bool value) {
    _mute_self = value;
    if (engine::AudioSource* src = GetSource()) src->SetMute(value || GroupMute());
}

// A 6 s clip at pitch -1.5 gives 4 s. A sequence's length was fixed at its start, so later pitch
// changes do not alter it.
float AudioStream::length() const {
    if (_sequence_playing != nullptr) return _sequence_playing->length;
    const engine::AudioSource* src = GetSource();
    if (src == nullptr || src->Clip() == nullptr) return 0.0f;
    return static_cast<float>(src->Clip()->Length()) / std::abs(src->Pitch());
}

float AudioStream::timeLeft() const {
    const engine::AudioSource* src = GetSource();
    if (!_busy || src == nullptr || src->Clip() == nullptr) return 0.0f;
    return static_cast<float>(src->Clip()->Length() / src->Pitch() - src->Time());
}

// Case matters here, unlike in the group's lookups.
bool AudioStream::IsPlaying(std::string_view snd_name) const {
    return GetClipName() == snd_name;
}

ClipPtr AudioStream::GetClip() const {
    const engine::AudioSource* src = GetSource();
    return src != nullptr ? src->Clip() : nullptr;
}

const std::string& AudioStream::GetClipName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const engine::AudioSource* src = GetSource();
    return src != nullptr && src->Clip() != nullptr ? src->Clip()->Name() : none;
}

std::string AudioStream::GetName() const {
    const engine::AudioSource* src = GetSource();
    return src != nullptr ? src->GetGameObject()->Name() : "source is missing";
}

PlayingSound AudioStream::Play(const AudioHandler& handler, bool firstOnly) {
    engine::AudioSource* src = GetSource();
    // Nothing has been changed yet at this point, so a stream without a source stays free and the
    // caller gets an empty handle.
    if (src == nullptr) {
        LogError("Play is called on null AudioSource");
        return {};
    }
    Replace(OnComplete, handler._complete_action);
    Replace(OnStop, handler._stop_action);

    src->SetIgnoreListenerPause(handler._ignore_pause);
    src->SetPitch(handler._pitch);
    src->SetMute(GroupMute());
    _paused = false;
    _busy = true;
    ++_playback;
    // A mute set on the stream's previous playback must not carry over to this one.
    _mute_self = false;
    volume(handler._volume);

    if (firstOnly) {
        // The list must hold at least one entry here, though that entry may be null.
        const ClipPtr& clip = handler._audio_clips.front();
        src->SetLoop(handler._loop);
        src->SetClip(clip);
        double length = clip != nullptr ? clip->Length() : 0.0;
        // A start beyond the end wraps around: 7 s into a 5 s clip starts at 2 s. The length check
        // keeps fmod from dividing by zero, which would give NaN.
        src->SetTime(handler._start_time > 0.0f && length > 0.0 ? std::fmod(handler._start_time, length)
                                                                : 0.0);
        src->Play();
        // Without a monitor the stream stays busy after the clip ends, until something else stops
        // it.
        if (!handler._loop && handler._managed_call_stop) StartEndMonitor();
    } else {
        src->SetLoop(false);
        src->SetTime(0.0);
        _sequence_playing = std::make_shared<AudioSequenceStream>(
            this, handler._audio_clips, handler._intervals, handler.CalculateFullLength(), handler._loop);
        // The member is set before this call because the sequence's first step runs inside it; an
        // empty list completes at once, and Stop() then clears the member.
        _sequence_playing->Start();
    }
    return PlayingSound(shared_from_this());
}

void AudioStream::CompleteStream() {
    // The stream is still busy while these callbacks run, so a sound they start on the group gets
    // another stream instead of being cut off by the Stop() below. If a callback stops this stream
    // itself, that Stop() does nothing.
    if (_busy) TakeAndCall(OnComplete, "Audio On Complete");
    Stop();
}

void AudioStream::Stop() {
    // Makes repeated calls harmless and keeps the stop callbacks to one run per playback.
    if (!_busy) return;
    // Leaving the group may drop the last other reference to this stream.
    std::shared_ptr<AudioStream> keepAlive = shared_from_this();
    RoutineHandler::Stop(_smooth_voume_change_action);
    _smooth_voume_change_action.Reset();
    if (_sequence_playing != nullptr) {
        _sequence_playing->StopRoutine();
        _sequence_playing.reset();
    }
    // A stream on a caller's source is not reused, so it leaves the pool here. Pooled streams stay
    // for GetEmpty() to hand out again.
    if (_custom_source && _container != nullptr) {
        _container->UnbindStream(this);
        _container = nullptr;
    }
    StopEndMonitor();
    _paused = false;
    _busy = false;
    if (engine::AudioSource* src = GetSource()) {
        src->Stop();
        // StopSound() matches by clip name without asking whether a stream is busy, so a clip left
        // here would make it count stopped streams.
        src->SetClip(nullptr);
    }
    // Must come last: the stream is free by now, so a callback may start a new sound on this very
    // stream, and any cleanup after this would damage that playback.
    TakeAndCall(OnStop, "Audio On Stop");
}

void AudioStream::Stop(float fade_duration) {
    if (fade_duration <= 0.0f) {
        Stop();
        return;
    }
    // Capturing `this` is enough, because the ramp holds a shared pointer to the stream until its
    // callback has run.
    SmoothVolumeChange(0.0f, fade_duration, [this] { Stop(); });
}

void AudioStream::Pause(bool pause) {
    engine::AudioSource* src = GetSource();
    if (src == nullptr) {
        LogError("Pause is called on null AudioSource");
        return;
    }
    if (!_busy) {
        LogError("Pause is called on non-playing AudioStream");
        return;
    }
    if (pause == _paused) return;
    _paused = pause;
    if (pause) {
        src->Pause();
    } else {
        src->UnPause();
    }
}

void AudioStream::OnGroupMute(bool muted) {
    engine::AudioSource* src = GetSource();
    // A stream muted on its own stays muted when the group is unmuted.
    if (!_mute_self && src != nullptr) src->SetMute(muted);
}

void AudioStream::OnGroupVolume(float volume) {
    if (engine::AudioSource* src = GetSource()) src->SetVolume(_volume_self * volume);
}

void AudioStream::StartEndMonitor() {
    // Keeps one monitor at a time, for instance when loop(false) is called twice.
    if (_sound_stop_monitor) return;
    _sound_stop_monitor = RoutineHandler::Start(EndMonitor(shared_from_this()));
}

void AudioStream::StopEndMonitor() {
    RoutineHandler::Stop(_sound_stop_monitor);
    _sound_stop_monitor.Reset();
}

// The stream is passed as a shared pointer so that the suspended routine keeps it alive.
engine::Routine AudioStream::EndMonitor(std::shared_ptr<AudioStream> stream) {
    co_await WaitForEndAudioSource(stream->GetSource());
    stream->CompleteStream();
}

void AudioStream::SmoothVolumeChange(float target, float duration, std::function<void()> callback) {
    // One ramp runs at a time. A ramp replaced midway never reaches its callback, so a new volume
    // change also cancels a pending fading stop.
    RoutineHandler::Stop(_smooth_voume_change_action);
    _smooth_voume_change_action.Reset();
    engine::RoutineHandle handle =
        RoutineHandler::Start(VolumeRamp(shared_from_this(), target, duration, std::move(callback)));
    // A ramp that ended at once has already run its callback, which may have started another.
    if (handle) _smooth_voume_change_action = handle;
}

engine::Routine AudioStream::VolumeRamp(std::shared_ptr<AudioStream> stream, float target, float duration,
                                        std::function<void()> callback) {
    engine::AudioSource* src = stream->GetSource();
    // A sound that ends sooner is faded out by its end.
    if (duration > 0.0f && !stream->loop()) duration = std::min(duration, stream->timeLeft());
    // Written as a negation so that NaN lands here too. With no time to fade in, the volume jumps
    // to the target; the callback runs even without a source.
    if (src == nullptr || !(duration > 0.0f)) {
        if (src != nullptr) src->SetVolume(target);
        stream->_smooth_voume_change_action.Reset();
        if (callback) callback();
        co_return;
    }
    // The loop below ends when the source's volume equals the target, so the target has to be a
    // level the source can hold.
    target = std::clamp(target, 0.0f, 1.0f);
    // Volume per second: from 0.8 to 0 over 2 s is 0.4, which makes a step of 0.02 in a 0.05 s
    // frame.
    const float rate = std::abs(src->Volume() - target) / duration;
    while (true) {
        // Fetched anew each frame, since the source may have been destroyed during the wait.
        src = stream->GetSource();
        if (src == nullptr || src->Volume() == target) break;
        float frameTime =
            src->IgnoreListenerPause() ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
        float step = rate * frameTime;
        float volume = src->Volume();
        // Landing exactly on the target lets the equality test end the loop; a full step could
        // overshoot and swing around it.
        if (std::abs(target - volume) <= step) {
            src->SetVolume(target);
        } else {
            src->SetVolume(volume + (target > volume ? step : -step));
        }
        co_await engine::NextFrame{};
    }
    // Cleared before the callback, which may be Stop() and would otherwise stop the routine it is
    // running in, or may start a new ramp whose handle must survive.
    stream->_smooth_voume_change_action.Reset();
    if (callback) callback();
}

}  // namespace Quillmoss::Audio
