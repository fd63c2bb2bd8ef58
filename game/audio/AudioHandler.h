#pragma once

#include "engine/audio/AudioSource.h"
#include "game/audio/AudioStream.h"
#include "game/audio/PlayingSound.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmoss::Audio {

// A sound request, made by the audio facade, configured with chained calls and then started. Live
// settings (volume, loop, pitch, callbacks) reach the running playback while the handler plays and
// are kept for the start otherwise; before-start settings are refused, with a warning, while it
// plays. Every start makes a new playback, unless duplicates are refused. Main thread.
class AudioHandler final {
public:
    // Before start.
    AudioHandler& Group(int index);  // a StreamGroup index
    AudioHandler& IgnorePause(bool ignore_pause);
    AudioHandler& Intervals(std::vector<float> intervals);  // seconds before each clip, and after the last
    AudioHandler& AddIntervals(std::span<const float> intervals);  // added element-wise to the present ones
    AudioHandler& AllowDuplicate(bool duplicates_allowed);
    AudioHandler& StartTime(float start_time);  // seconds into a single clip

    // Live.
    AudioHandler& Volume(float volume);  // a negative volume means 1
    AudioHandler& Loop(bool loop);
    AudioHandler& Pitch(float pitch);
    AudioHandler& OnComplete(std::function<void()> callback);
    AudioHandler& OnStop(std::function<void()> callback);
    // No effect; kept for callers written against the full request interface.
    AudioHandler& Source(engine::AudioSource* source);
    AudioHandler& Stream(const std::shared_ptr<AudioStream>& stream);

    bool Loop() const { return _loop; }     // as stored, not as changed on a running playback
    float Pitch() const { return _pitch; }  // as stored
    bool isSoundStarted() const { return _playingSound.IsPlaying(); }

    // Starts on a free stream of the group; without clips calls the complete, then the stop callbacks.
    PlayingSound Start();
    PlayingSound Play() { return Start(); }
    // Starts on the caller's source, which belongs to the group only until it stops.
    PlayingSound Start(engine::AudioSource* source);
    PlayingSound Play(engine::AudioSource* source) { return Start(source); }
    // The running playback, or a new one.
    PlayingSound Playing();
    PlayingSound Wait() { return Playing(); }
    // A voice line: none when the voice group is muted; else `animation_action(true)` now and
    // `animation_action(false)` at the end.
    PlayingSound StartPhrase(std::function<void(bool)> animation_action);
    // Seconds: each present clip's length ÷ |pitch| plus its pause and one frame time.
    float CalculateFullLength() const;
    // The running playback's time left; else starts and gives the new stream's length.
    explicit operator float();

private:
    friend class AudioControllerBase;
    friend class AudioStream;

    AudioHandler() = default;
    explicit AudioHandler(std::vector<ClipPtr> clips) : _audio_clips(std::move(clips)) {}

    // Refuses a before-start change while playing, with the warning naming `label`.
    bool Refused(std::string_view label) const;
    bool HasClip() const;
    void CallNoClipCallbacks() const;
    // The debug line of a start: the clips and the group they play in.
    void LogStart(const std::string& group) const;

    bool _loop = false;
    float _volume = 1.0f;
    int _stream_group_id = 0;
    bool _duplicates_allowed = true;
    float _pitch = 1.0f;
    float _start_time = 0.0f;
    bool _ignore_pause = false;
    bool _managed_call_stop = true;
    std::vector<float> _intervals;
    std::vector<std::function<void()>> _complete_action;
    std::vector<std::function<void()>> _stop_action;
    std::vector<ClipPtr> _audio_clips;
    PlayingSound _playingSound;
};

}  // namespace Quillmoss::Audio
