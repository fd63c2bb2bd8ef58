/*
 * Makes and owns the sound groups and turns names or clips into requests. The name lists end up in
 * the span overload of Play, which resolves clips and pauses; no group is touched until the
 * request is started. The group-wide calls loop over Groups(), which makes the containers on first
 * use, and Reset drops them so that the next use makes them again. Making the groups also lifts
 * the listener pause, which fixes the order of steps in the pause calls.
 */
#include "game/audio/AudioControllerBase.h"

#include "engine/audio/AudioListener.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "game/audio/AudioGroupSettings.h"
#include "game/audio/LocalizationManager.h"
#include "game/audio/Utils.h"

#include <charconv>
#include <stdexcept>

namespace Quillmoss::Audio {
namespace {

// The groups in index order: effects, voice, music.
const AudioGroupSettings kGroupTable[] = {
    AudioGroupSettings(false, false, 0.8f),
    AudioGroupSettings(false, false, 1.0f),
    AudioGroupSettings(true, true, 0.3f),
};

// Kept apart from the list so that Reset can tell whether there are groups without making them.
bool g_initialized = false;

// "||0.5" -> 0.5; false when the rest is not a decimal number.
bool ParsePause(std::string_view entry, float& seconds) {
    // Precondition: the caller has checked that `entry` starts with PAUSE.
    std::string_view rest = entry.substr(AudioControllerBase::PAUSE.size());
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so "||+0.5" needs its plus removed.
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    const char* end = rest.data() + rest.size();
    auto [stop, error] = std::from_chars(rest.data(), end, seconds);
    // The number must use up the whole text: "0.5s" stops at the "s" and is refused, as is a bare
    // "||".
    return !rest.empty() && error == std::errc() && stop == end;
}

std::string Joined(std::span<const std::string_view> names) {
    std::string joined;
    for (std::string_view name : names) {
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    return joined;
}

}  // namespace

std::vector<std::unique_ptr<AudioStreamContainer>>& AudioControllerBase::Groups() {
    static std::vector<std::unique_ptr<AudioStreamContainer>> groups;
    if (!g_initialized) {
        // Set before the containers are made, so a nested call gets the list as it stands instead
        // of filling it twice.
        g_initialized = true;
        // The listener's pause outlives the groups; without this, new groups would start under a
        // pause left from before a Reset.
        engine::AudioListener::SetPause(false);
        for (int index = 0; index < static_cast<int>(std::size(kGroupTable)); ++index) {
            groups.push_back(std::make_unique<AudioStreamContainer>(
                kGroupTable[index], AudioGroupSettings::GetDefaultNameGroup(index)));
        }
    }
    return groups;
}

void AudioControllerBase::Reset() {
    // Going on would make Groups() build the containers only to drop them.
    if (!g_initialized) return;
    std::vector<std::unique_ptr<AudioStreamContainer>>& groups = Groups();
    // Every group lets go of its streams before the first container is destroyed. Pointers handed
    // out by GetGroup dangle after the clear.
    for (const std::unique_ptr<AudioStreamContainer>& group : groups) group->Detach();
    groups.clear();
    g_initialized = false;
}

void AudioControllerBase::LogError(std::string_view message) {
    engine::Log::Error("AudioController: " + std::string(message));
}

AudioHandler AudioControllerBase::Play(const std::vector<ClipPtr>& clip) {
    // Only an empty list is refused here. Null entries pass and are dealt with by
    // AudioHandler::Start.
    if (clip.empty()) {
        LogError("ArgumentNull - AudioClips can not be empty!");
        return AudioHandler();
    }
    return AudioHandler(clip);
}

AudioHandler AudioControllerBase::PlayOne(std::string_view name) {
    ClipPtr clip = GetSound(name);
    return clip != nullptr ? AudioHandler({std::move(clip)}) : AudioHandler();
}

AudioHandler AudioControllerBase::Play(std::span<const std::string_view> sound) {
    if (sound.empty()) {
        LogError("ArgumentNull - Audio clip names can not be empty!");
        return AudioHandler();
    }
    // A lone entry is always looked up as a clip name, even one that starts with "||".
    if (sound.size() == 1) return PlayOne(sound.front());
    // Pauses add up here until a clip is found. "a", "||0.5", "||0.25", "b", "||1" gives the clips
    // a and b with the intervals {0, 0.75, 1}.
    float pending = 0.0f;
    std::vector<ClipPtr> clips;
    std::vector<float> intervals;
    for (std::string_view entry : sound) {
        if (entry.starts_with(PAUSE)) {
            float seconds = 0.0f;
            // A pause that can't be read counts as no pause and is not looked up as a name either.
            if (ParsePause(entry, seconds)) pending += seconds;
            continue;
        }
        engine::Log::Info("go to find sound");
        ClipPtr clip = GetSound(entry);
        if (clip == nullptr) continue;  // its pause carries over to the next clip found
        engine::Log::Info("____" + clip->Name());
        intervals.push_back(pending);
        clips.push_back(std::move(clip));
        pending = 0.0f;
    }
    if (clips.empty()) {
        LogError("No sound was found for a queue! Sound Names: " + Joined(sound));
        return AudioHandler();
    }
    // A pause after the last clip makes the intervals one longer than the clips; otherwise both
    // lists have the same length.
    if (pending > 0.0f) intervals.push_back(pending);
    AudioHandler handler(std::move(clips));
    handler.Intervals(std::move(intervals));
    return handler;
}

AudioHandler AudioControllerBase::Play(std::initializer_list<std::string_view> sound) {
    return Play(std::span<const std::string_view>(sound.begin(), sound.size()));
}

AudioHandler AudioControllerBase::Play(const std::vector<std::string>& sound) {
    // These views point into `sound`; they are needed only until Play returns, as the request
    // holds clips, not names.
    std::vector<std::string_view> names(sound.begin(), sound.end());
    return Play(std::span<const std::string_view>(names));
}

AudioHandler AudioControllerBase::PlayRandom(const std::vector<std::string>& sound) {
    // Play logs the error for an empty list, and the index below is never taken from it.
    if (sound.empty()) return Play(sound);
    std::string_view chosen = sound[engine::Random::Range(0, static_cast<int>(sound.size()))];
    return Play(std::span<const std::string_view>(&chosen, 1));
}

AudioHandler AudioControllerBase::PlayRandom(const std::vector<ClipPtr>& clip) {
    // As with names, the empty list goes to Play for its error.
    if (clip.empty()) return Play(clip);
    return Play(std::vector<ClipPtr>{clip[engine::Random::Range(0, static_cast<int>(clip.size()))]});
}

PlayingSound AudioControllerBase::PlayMusic(std::string_view name, float volume, bool loop) {
    // A name that isn't found passes a null clip on, and the request then plays nothing.
    return PlayMusic(GetSound(name), volume, loop);
}

PlayingSound AudioControllerBase::PlayMusic(ClipPtr clip, float volume, bool loop) {
    // With duplicates off, Start hands back a copy of the clip that is already playing before the
    // solo group is released, so the music isn't restarted. `volume` and `loop` are not applied to
    // that running copy.
    return Play(std::vector<ClipPtr>{std::move(clip)})
        .Group(AudioGroupSettings::MUSIC)
        .Volume(volume)
        .AllowDuplicate(false)
        .Loop(loop)
        .Start();
}

PlayingSound AudioControllerBase::PlayVoice(std::string_view snd_name, float volume_override, bool loop) {
    // PlayOne returns a request without clips for a missing name, so the chain can go on and Start
    // plays nothing.
    return PlayOne(snd_name).Group(AudioGroupSettings::VOICE).Volume(volume_override).Loop(loop).Start();
}

ClipPtr AudioControllerBase::GetSound(std::string_view snd_name) {
    return LocalizationManager::GetSound(snd_name);
}

AudioStreamContainer* AudioControllerBase::GetGroup(int index) {
    try {
        // A negative index becomes a huge unsigned one, so at() throws for it just as for one past
        // the end. An exception while the groups are being made is caught here too.
        return Groups().at(static_cast<std::size_t>(index)).get();
    } catch (const std::exception& e) {
        Utils::LogException(e, "Audio Groups are not initialized!");
        return nullptr;
    }
}

void AudioControllerBase::SetVolume(float volume) {
    // Goes straight to the listener and doesn't make the groups.
    engine::AudioListener::SetVolume(volume);
}

void AudioControllerBase::SetSoundsVolume(float volume, bool save_settings) {
    for (const std::unique_ptr<AudioStreamContainer>& group : Groups()) {
        // Chosen by the music-like flag from the settings table, not by index, so a new group
        // falls under one of the two volume calls by its flag.
        if (!group->IsMusicLike()) group->SetVolume(volume, save_settings);
    }
}

void AudioControllerBase::SetMusicVolume(float volume, bool save_settings) {
    for (const std::unique_ptr<AudioStreamContainer>& group : Groups()) {
        if (group->IsMusicLike()) group->SetVolume(volume, save_settings);
    }
}

void AudioControllerBase::MuteAllStreams(bool param, bool save_settings) {
    for (const std::unique_ptr<AudioStreamContainer>& group : Groups()) group->Mute(param, save_settings);
}

bool AudioControllerBase::IsEnabledSounds() {
    for (const std::unique_ptr<AudioStreamContainer>& group : Groups()) {
        if (!group->IsMuted()) return true;
    }
    return false;
}

void AudioControllerBase::Pause(bool param) {
    // Must come first: making the groups lifts the pause, so a first use after SetPause(true)
    // would undo it.
    Groups();
    engine::AudioListener::SetPause(param);
}

bool AudioControllerBase::IsPaused() {
    // Making the groups first means that a first call reports the state they start with, not a
    // pause left over on the listener.
    Groups();
    return engine::AudioListener::Pause();
}

int AudioControllerBase::StopSound(std::string_view snd_name) {
    int stopped = 0;
    for (const std::unique_ptr<AudioStreamContainer>& group : Groups()) stopped += group->StopSound(snd_name);
    return stopped;
}

void AudioControllerBase::Release(bool leave_music) {
    if (leave_music) {
        ReleaseLeaveMusic();
        return;
    }
    for (const std::unique_ptr<AudioStreamContainer>& group : Groups()) group->Release();
}

void AudioControllerBase::ReleaseLeaveMusic() {
    for (const std::unique_ptr<AudioStreamContainer>& group : Groups()) {
        // Music-like groups keep their streams; the others are released just as in a full release.
        if (!group->IsMusicLike()) group->Release();
    }
}

bool AudioControllerBase::IsSoundPlaying(std::string_view snd_name) {
    for (const std::unique_ptr<AudioStreamContainer>& group : Groups()) {
        if (group->IsSoundPlaying(snd_name)) return true;
    }
    return false;
}

}  // namespace Quillmoss::Audio
