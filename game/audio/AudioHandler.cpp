/*
 * Collects the settings of one sound request through chained setters and turns it into a playing
 * stream in Start. Once the sound has started, group, pause handling, intervals, duplicates and
 * start time are refused with a warning, while volume, loop, pitch and callbacks go on to the
 * playing sound. Start looks for a clip, then the group, then a running duplicate, and only then
 * stops a solo group and takes a stream.
 */
#include "game/audio/AudioHandler.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/audio/AudioControllerBase.h"
#include "game/audio/AudioStreamContainer.h"
#include "game/audio/StreamGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quillmoss::Audio {

// Logs as it answers, so a setter should ask only when it has something to change.
bool AudioHandler::Refused(std::string_view label) const {
    if (!isSoundStarted()) return false;
    engine::Log::Warning("AudioController: Can't be changed " + std::string(label) + " after start");
    return true;
}

AudioHandler& AudioHandler::Group(int index) {
    if (!Refused("Group")) _stream_group_id = index;
    return *this;
}

AudioHandler& AudioHandler::IgnorePause(bool ignore_pause) {
    if (!Refused("Ignore Pause")) _ignore_pause = ignore_pause;
    return *this;
}

AudioHandler& AudioHandler::Intervals(std::vector<float> intervals) {
    if (!Refused("Intervals")) _intervals = std::move(intervals);
    return *this;
}

AudioHandler& AudioHandler::AddIntervals(std::span<const float> intervals) {
    // The empty check comes first, so adding nothing after the start gives no warning.
    if (intervals.empty() || Refused("Intervals")) return *this;
    if (_intervals.empty()) {
        _intervals.assign(intervals.begin(), intervals.end());
        return *this;
    }
    // Adds slot by slot and never lengthens the list: {0.5} plus {1, 2} gives {1.5}.
    std::size_t shared = std::min(_intervals.size(), intervals.size());
    for (std::size_t i = 0; i < shared; ++i) _intervals[i] += intervals[i];
    return *this;
}

AudioHandler& AudioHandler::AllowDuplicate(bool duplicates_allowed) {
    if (!Refused("AllowDuplicate")) _duplicates_allowed = duplicates_allowed;
    return *this;
}

AudioHandler& AudioHandler::StartTime(float start_time) {
    if (!Refused("StartTime")) _start_time = start_time;
    return *this;
}

AudioHandler& AudioHandler::Volume(float volume) {
    // Done before the branch, so a negative volume means 1 for a running sound as well.
    if (volume < 0.0f) volume = 1.0f;
    if (isSoundStarted()) {
        _playingSound.Volume(volume);
    } else {
        _volume = volume;
    }
    return *this;
}

AudioHandler& AudioHandler::Loop(bool loop) {
    if (isSoundStarted()) {
        _playingSound.Loop(loop);
    } else {
        _loop = loop;
    }
    return *this;
}

AudioHandler& AudioHandler::Pitch(float pitch) {
    if (isSoundStarted()) {
        _playingSound.Pitch(pitch);
    } else {
        _pitch = pitch;
    }
    return *this;
}

AudioHandler& AudioHandler::OnComplete(std::function<void()> callback) {
    // Calling an empty std::function throws, so it is never stored or passed on.
    if (!callback) return *this;
    if (isSoundStarted()) {
        _playingSound.OnComplete(std::move(callback));
    } else {
        _complete_action.push_back(std::move(callback));
    }
    return *this;
}

AudioHandler& AudioHandler::OnStop(std::function<void()> callback) {
    if (!callback) return *this;
    if (isSoundStarted()) {
        _playingSound.OnStop(std::move(callback));
    } else {
        _stop_action.push_back(std::move(callback));
    }
    return *this;
}

AudioHandler& AudioHandler::Source(engine::AudioSource* source) {
    (void)source;
    return *this;
}

AudioHandler& AudioHandler::Stream(const std::shared_ptr<AudioStream>& stream) {
    (void)stream;
    return *this;
}

bool AudioHandler::HasClip() const {
    return std::ranges::any_of(_audio_clips, [](const ClipPtr& clip) { return clip != nullptr; });
}

void AudioHandler::CallNoClipCallbacks() const {
    // Completion callbacks run before stop callbacks. Both lists are kept, so another Start
    // without clips calls them again.
    for (const std::function<void()>& callback : _complete_action) callback();
    for (const std::function<void()>& callback : _stop_action) callback();
}

void AudioHandler::LogStart(const std::string& group) const {
    std::string names;
    for (const ClipPtr& clip : _audio_clips) {
        if (clip == nullptr) continue;
        names += (names.empty() ? "\"" : ", \"") + clip->Name() + "\"";
    }
    engine::Log::Debug(engine::Log::Format("AudioController: playing {0} in {1}", names, group));
}

PlayingSound AudioHandler::Start() {
    return Start(nullptr);
}

PlayingSound AudioHandler::Start(engine::AudioSource* source) {
    // A request whose clips were all missing plays nothing, as one without clips.
    if (!HasClip()) {
        // The callbacks run inside Start, so a caller waiting for the end of the sound still gets
        // its call when there is nothing to play.
        CallNoClipCallbacks();
        _playingSound = {};
        return _playingSound;
    }
    AudioStreamContainer* group = AudioControllerBase::GetGroup(_stream_group_id);
    if (group == nullptr) return {};
    if (!_duplicates_allowed) {
        for (const ClipPtr& clip : _audio_clips) {
            if (clip == nullptr) continue;
            // Matched by clip name, and one running clip is enough: the whole request is then
            // answered with that sound. It takes on this request's callbacks but not its volume,
            // loop or pitch.
            PlayingSound running = group->GetPlaying(clip->Name());
            if (!running.IsPlaying()) continue;
            for (const std::function<void()>& callback : _complete_action) running.OnComplete(callback);
            for (const std::function<void()>& callback : _stop_action) running.OnStop(callback);
            _playingSound = running;
            return _playingSound;
        }
    }
    // Must follow the duplicate check, which would otherwise find its running copy stopped, and
    // precede taking the new stream, which would otherwise be released with the rest.
    if (group->Solo()) group->Release();
    std::shared_ptr<AudioStream> stream =
        source != nullptr ? AudioStream::Create(source, group, true) : group->GetEmpty();
    // A single clip with an interval is not first-only, as its pause has to be played too.
    bool firstOnly = _audio_clips.size() < 2 && _intervals.empty();
    _playingSound = stream->Play(*this, firstOnly);
    _complete_action.clear();
    LogStart(group->Name());
    return _playingSound;
}

PlayingSound AudioHandler::Playing() {
    return isSoundStarted() ? _playingSound : Start();
}

PlayingSound AudioHandler::StartPhrase(std::function<void(bool)> animation_action) {
    // Phrases go to the voice group whatever was set before, unless the sound is already running.
    if (!isSoundStarted()) Group(static_cast<int>(StreamGroup::VOICE));
    AudioStreamContainer* group = AudioControllerBase::GetGroup(_stream_group_id);
    // Leaves before the animation is switched on, since no sound would follow to switch it off.
    if (group == nullptr || group->IsMuted()) return {};
    if (animation_action) {
        // Switched on before the start because a request without clips runs its completion
        // callbacks inside Start; the other way round, the animation would stay on.
        animation_action(true);
        OnComplete([animation_action] { animation_action(false); });
    }
    return Playing();
}

float AudioHandler::CalculateFullLength() const {
    float pending = 0.0f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < _audio_clips.size(); ++i) {
        // Clips of 2 s and 3 s with intervals {0, 0.5}, pitch 1 and a frame of 0.02 s give 2.02 +
        // 3.52 = 5.54 s.
        if (i < _intervals.size()) pending += _intervals[i];
        // A null clip adds no length, but its pause carries over to the next clip.
        if (_audio_clips[i] == nullptr) continue;
        sum += engine::Time::DeltaTime() + pending +
               static_cast<float>(_audio_clips[i]->Length()) / std::abs(_pitch);
        pending = 0.0f;
    }
    // What is still pending here comes from null clips at the end of the list.
    return pending + sum;
}

AudioHandler::operator float() {
    // Reading a request as a number has a side effect: one not yet started is started and gives
    // its length, a started one gives the time left.
    if (isSoundStarted()) return _playingSound.TimeLeft();
    return Start().Length();
}

}  // namespace Quillmoss::Audio
