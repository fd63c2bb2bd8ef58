/*
 * Steps a stream through a list of clips and pauses in one coroutine. Its position is the pair
 * `_index` and `_delayNow`, kept in the object rather than in the coroutine, so Reset() can rewind
 * a running sequence. When the list is used up, it either rewinds or reports the end through the
 * stream's CompleteStream().
 */
#include "game/audio/AudioSequenceStream.h"

#include "game/audio/RoutineHandler.h"
#include "game/audio/WaitForEndAudioSource.h"

namespace Quillmoss::Audio {

AudioSequenceStream::AudioSequenceStream(AudioStream* stream, std::vector<ClipPtr> clips,
                                         std::vector<float> intervals, float length_, bool loop_)
    : length(length_),
      loop(loop_),
      _stream(stream),
      _clips(std::move(clips)),
      _intervals(std::move(intervals)) {}

void AudioSequenceStream::Start() {
    // A sequence that ends at once lets go of itself before the handle comes back.
    std::shared_ptr<AudioSequenceStream> keepAlive = shared_from_this();
    _routine = RoutineHandler::Start(Run(shared_from_this(), _stream->shared_from_this()));
}

void AudioSequenceStream::Reset() {
    _index = 0;
    _delayNow = true;
}

void AudioSequenceStream::StopRoutine() {
    RoutineHandler::Stop(_routine);
    _routine.Reset();
}

engine::Routine AudioSequenceStream::Run(std::shared_ptr<AudioSequenceStream> self,
                                         std::shared_ptr<AudioStream> stream) {
    while (true) {
        engine::AudioSource* src = stream->GetSource();
        // With two clips and intervals {1, 0.5, 2}: wait 1, clip 0, wait 0.5, clip 1, wait 2, end.
        // With {1} alone, clip 1 follows clip 0 without a pause.
        if (self->_delayNow && self->_index < self->_intervals.size()) {
            float pause = self->_intervals[self->_index];
            self->_delayNow = false;
            if (src != nullptr && src->IgnoreListenerPause()) {
                co_await engine::WaitForSecondsRealtime(pause);
            } else {
                co_await engine::WaitForSeconds(pause);
            }
        } else if (self->_index < self->_clips.size()) {
            ClipPtr clip = self->_clips[self->_index];
            // Advanced before the wait, so a Reset() made while the clip plays is not overwritten
            // on resuming.
            self->_delayNow = true;
            ++self->_index;
            if (clip != nullptr && src != nullptr) {
                src->SetClip(std::move(clip));
                src->Play();
                co_await WaitForEndAudioSource(src);
            } else {
                co_await engine::NextFrame{};
            }
        } else if (self->loop) {
            self->Reset();
            // Without this wait, a looping sequence with no clips and no intervals would spin here
            // forever.
            co_await engine::NextFrame{};
        } else {
            stream->CompleteStream();
            co_return;
        }
    }
}

}  // namespace Quillmoss::Audio
