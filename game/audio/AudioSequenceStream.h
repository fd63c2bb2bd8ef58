#pragma once

#include "engine/runtime/Routine.h"
#include "game/audio/AudioStream.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Quillmoss::Audio {

// Plays clips one after another on a stream, each preceded by its pause, as a routine on the
// library's persistent runner. Made by the stream it plays on, which outlives it.
class AudioSequenceStream final : public std::enable_shared_from_this<AudioSequenceStream> {
public:
    // `intervals[i]` is the pause in seconds before clip i; one more entry is a pause after the last
    // clip. Missing clips are skipped. `length` is the full length in seconds.
    AudioSequenceStream(AudioStream* stream, std::vector<ClipPtr> clips, std::vector<float> intervals,
                        float length, bool loop);

    // Starts the routine; it plays up to its first wait at once.
    void Start();
    // Back to the pause before the first clip.
    void Reset();
    // Stops the routine and forgets its handle.
    void StopRoutine();

    float length;  // seconds, computed once when the sequence starts
    bool loop;     // start again after the end; a looping sequence never completes

private:
    static engine::Routine Run(std::shared_ptr<AudioSequenceStream> self,
                               std::shared_ptr<AudioStream> stream);

    AudioStream* _stream;
    std::vector<ClipPtr> _clips;
    std::vector<float> _intervals;
    std::size_t _index = 0;  // next clip
    bool _delayNow = true;   // the pause before _index is still to come
    engine::RoutineHandle _routine;
};

}  // namespace Quillmoss::Audio
