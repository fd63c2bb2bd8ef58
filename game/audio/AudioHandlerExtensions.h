/*
 * Forwards each call to the matching AudioHandler setter and passes back the reference it returns,
 * so the handler's own rules, such as refusing before-start settings while it plays, still apply.
 */
#pragma once

#include "game/audio/AudioHandler.h"
#include "game/audio/StreamGroup.h"

#include <vector>

namespace Quillmoss::Audio {

// Group-typed and Set-named spellings of the handler's calls.
class AudioHandlerExtensions {
public:
    static AudioHandler& SetGroup(AudioHandler& handler, StreamGroup group) { return Group(handler, group); }
    static AudioHandler& Group(AudioHandler& handler, StreamGroup group) {
        // The enumerator's number is the group index itself, so reordering StreamGroup would
        // redirect sounds.
        return handler.Group(static_cast<int>(group));
    }
    static AudioHandler& SetVolume(AudioHandler& handler, float volume) { return handler.Volume(volume); }
    static AudioHandler& SetLoop(AudioHandler& handler, bool loop) { return handler.Loop(loop); }
    static AudioHandler& SetPitch(AudioHandler& handler, float pitch) { return handler.Pitch(pitch); }
    static AudioHandler& SetIgnorePause(AudioHandler& handler, bool ignore) {
        return handler.IgnorePause(ignore);
    }
    static AudioHandler& SetIntervals(AudioHandler& handler, std::vector<float> intervals) {
        return handler.Intervals(std::move(intervals));
    }
};

}  // namespace Quillmoss::Audio
