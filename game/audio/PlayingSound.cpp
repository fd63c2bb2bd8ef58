/*
 * Ties a handle to one playback by keeping the stream together with the playback number it had
 * when the handle was made. Streams are pooled, so the same stream may later be busy with another
 * sound; comparing the numbers keeps an old handle from touching it. Most members go through
 * Check, which may log a warning, while IsPlaying, IsSequence, Clip, Length and Stop test without
 * one.
 */
#include "game/audio/PlayingSound.h"

#include "engine/runtime/Log.h"
#include "game/audio/AudioSequenceStream.h"

namespace Quillmoss::Audio {

PlayingSound::PlayingSound(std::shared_ptr<AudioStream> stream) {
    // A null or idle stream leaves the defaults, with allowWarnings false, so such a handle stays
    // silent in the log.
    if (stream == nullptr || !stream->IsPlaying()) return;
    // Must be read before the move, which leaves `stream` null.
    _playback = stream->Playback();
    _stream = std::move(stream);
    allowWarnings = true;
}

bool PlayingSound::IsPlaying() const {
    return _stream != nullptr && _stream->IsPlaying() && _stream->Playback() == _playback;
}

bool PlayingSound::Check() const {
    if (IsPlaying()) return true;
    if (allowWarnings && engine::Log::DebugEnabled()) {
        engine::Log::Warning("AudioController: Can not access the stream because it is already completed!");
    }
    return false;
}

bool PlayingSound::IsSequence() const {
    return IsPlaying() && _stream->IsSequence();
}

bool PlayingSound::IsPaused() const {
    return Check() && _stream->IsPaused();
}

float PlayingSound::Volume() const {
    return Check() ? _stream->volume() : 1.0f;
}

bool PlayingSound::Mute() const {
    return Check() && _stream->mute();
}

bool PlayingSound::Loop() const {
    return Check() && _stream->loop();
}

bool PlayingSound::IgnoreListenerPause() const {
    return Check() && _stream->ignoreListenerPause();
}

float PlayingSound::Time() const {
    return Check() ? _stream->time() : 0.0f;
}

ClipPtr PlayingSound::Clip() const {
    return IsPlaying() ? _stream->GetClip() : nullptr;
}

float PlayingSound::Length() const {
    return IsPlaying() ? _stream->length() : 0.0f;
}

float PlayingSound::TimeLeft() const {
    if (!Check()) return 0.0f;
    return _stream->IsSequence() ? _stream->_sequence_playing->length : _stream->timeLeft();
}

PlayingSound& PlayingSound::Volume(float volume) {
    // -0.5 becomes 1, while 0 stays 0 and values above 1 are passed on as they are.
    if (Check()) _stream->volume(volume < 0.0f ? 1.0f : volume);
    return *this;
}

PlayingSound& PlayingSound::Loop(bool loop) {
    if (Check()) _stream->loop(loop);
    return *this;
}

PlayingSound& PlayingSound::Mute(bool mute) {
    if (Check()) _stream->mute(mute);
    return *this;
}

PlayingSound& PlayingSound::Pitch(float pitch) {
    if (Check()) _stream->pitch(pitch);
    return *this;
}

PlayingSound& PlayingSound::Time(float seconds) {
    if (Check()) _stream->time(seconds);
    return *this;
}

PlayingSound& PlayingSound::OnComplete(std::function<void()> callback) {
    // Calling an empty std::function throws, so it is turned away before either branch.
    if (!callback) return *this;
    if (Check()) {
        _stream->OnComplete.Subscribe(std::move(callback));
    } else {
        // Runs inside this call, before the next setter in a chain. A finished handle does not
        // know how its playback ended, so this happens after a stop as well as after a natural
        // end.
        callback();
    }
    return *this;
}

PlayingSound& PlayingSound::OnStop(std::function<void()> callback) {
    if (!callback) return *this;
    if (Check()) {
        _stream->OnStop.Subscribe(std::move(callback));
    } else {
        callback();
    }
    return *this;
}

void PlayingSound::Stop() {
    // Uses IsPlaying instead of Check, so stopping a finished sound logs nothing.
    if (IsPlaying()) _stream->Stop();
}

void PlayingSound::Stop(float fade_duration) {
    if (IsPlaying()) _stream->Stop(fade_duration);
}

void PlayingSound::Pause(bool paused) {
    if (Check()) _stream->Pause(paused);
}

bool PlayingSound::TryGetSource(engine::AudioSource*& source) const {
    // Cleared first, so a false result never leaves the caller's old pointer in place.
    source = nullptr;
    if (!Check() || !_stream->_custom_source) return false;
    source = _stream->GetSource();
    return source != nullptr;
}

void PlayingSound::Dispose() {
    // Gives up only this handle's share of the stream and does not stop the sound.
    _stream.reset();
    _playback = 0;
}

}  // namespace Quillmoss::Audio
