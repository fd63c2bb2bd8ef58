#pragma once

#include "game/audio/AudioControllerBase.h"
#include "game/audio/StreamGroup.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmoss::Audio {

// The game's sound calls, addressed by group. Every PlaySound starts at once and returns the playback;
// a negative volume plays at 1.
class AudioController : public AudioControllerBase {
public:
    using AudioControllerBase::GetGroup;
    using AudioControllerBase::IsSoundPlaying;
    using AudioControllerBase::Release;
    using AudioControllerBase::StopSound;

    // Loads the voice localisation; the game root does this itself.
    static void Initialize();
    static AudioStreamContainer& GetGroup(StreamGroup group);
    static void SetStreamsVolume(StreamGroup group, float volume);
    static void MuteStreams(StreamGroup group, bool param, bool save_settings);
    static int StopSound(std::string_view snd_name, StreamGroup group);
    static void Release(StreamGroup group);
    static float GetGroupVolume(StreamGroup group);
    static bool GetGroupSoloMode(StreamGroup group);
    static bool IsSoundPlaying(std::string_view snd_name, StreamGroup group);

    static PlayingSound PlaySound(ClipPtr clip, StreamGroup group, float volume_override, bool loop);
    static PlayingSound PlaySound(std::string_view snd_name, StreamGroup group, float volume_override,
                                  bool loop);
    // A sequence with `intervals[i]` seconds before clip i (and one more after the last).
    static PlayingSound PlaySound(const std::vector<ClipPtr>& clips, StreamGroup group,
                                  std::vector<float> intervals, float volume_override, bool loop);
    // A name list; `interval` > 0 adds that many seconds before each entry.
    static PlayingSound PlaySound(const std::vector<std::string>& snd_name, StreamGroup group, float interval,
                                  float volume_override, bool loop);
};

}  // namespace Quillmoss::Audio
