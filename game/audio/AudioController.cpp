/*
 * Puts the group-addressed sound calls on top of the base facade. Volume, mute, stop and query
 * calls turn the StreamGroup into its index and go to that group's container. The PlaySound
 * overloads build a request with Play, set it up by chaining and start it, so the settings that
 * are fixed after the start must come before Start.
 */
#include "game/audio/AudioController.h"

#include "game/audio/LocalizationManager.h"

namespace Quillmoss::Audio {

void AudioController::Initialize() {
    LocalizationManager::StaticAwake();
}

AudioStreamContainer& AudioController::GetGroup(StreamGroup group) {
    // The base returns null for an index outside its table, so `group` must be one of the groups
    // made there.
    return *AudioControllerBase::GetGroup(static_cast<int>(group));
}

void AudioController::SetStreamsVolume(StreamGroup group, float volume) {
    GetGroup(group).SetVolume(volume, false);
}

void AudioController::MuteStreams(StreamGroup group, bool param, bool save_settings) {
    GetGroup(group).Mute(param, save_settings);
}

int AudioController::StopSound(std::string_view snd_name, StreamGroup group) {
    return GetGroup(group).StopSound(snd_name);
}

void AudioController::Release(StreamGroup group) {
    GetGroup(group).Release();
}

float AudioController::GetGroupVolume(StreamGroup group) {
    return GetGroup(group).Volume();
}

bool AudioController::GetGroupSoloMode(StreamGroup group) {
    return GetGroup(group).Solo();
}

bool AudioController::IsSoundPlaying(std::string_view snd_name, StreamGroup group) {
    return GetGroup(group).IsSoundPlaying(snd_name);
}

PlayingSound AudioController::PlaySound(ClipPtr clip, StreamGroup group, float volume_override, bool loop) {
    return Play(std::vector<ClipPtr>{std::move(clip)})
        .Group(static_cast<int>(group))
        .Volume(volume_override)
        .Loop(loop)
        .Start();
}

PlayingSound AudioController::PlaySound(std::string_view snd_name, StreamGroup group, float volume_override,
                                        bool loop) {
    // The span points at the parameter itself, which is enough because Play resolves names to
    // clips before it returns.
    return Play(std::span<const std::string_view>(&snd_name, 1))
        .Group(static_cast<int>(group))
        .Volume(volume_override)
        .Loop(loop)
        .Start();
}

PlayingSound AudioController::PlaySound(const std::vector<ClipPtr>& clips, StreamGroup group,
                                        std::vector<float> intervals, float volume_override, bool loop) {
    return Play(clips)
        .Group(static_cast<int>(group))
        .Volume(volume_override)
        .Loop(loop)
        .Intervals(std::move(intervals))
        .Start();
}

PlayingSound AudioController::PlaySound(const std::vector<std::string>& snd_name, StreamGroup group,
                                        float interval, float volume_override, bool loop) {
    AudioHandler handler = Play(snd_name);
    handler.Group(static_cast<int>(group)).Volume(volume_override).Loop(loop);
    // Adds to the pauses Play has already read from the names. For "a", "||0.5", "b" and an
    // interval of 0.2, {0, 0.5} becomes {0.2, 0.7}; the third value has no slot and is dropped.
    if (interval > 0.0f) handler.AddIntervals(std::vector<float>(snd_name.size(), interval));
    return handler.Start();
}

}  // namespace Quillmoss::Audio
