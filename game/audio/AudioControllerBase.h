#pragma once

#include "game/audio/AudioHandler.h"
#include "game/audio/AudioStreamContainer.h"
#include "game/audio/PlayingSound.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmoss::Audio {

// The static audio facade: owns the three groups (made on first use, in StreamGroup order, reading
// their stored volume and mute, so the storage module must be up before the first call), turns clip
// names into sound requests and plays music and voice. Names are looked up through the voice
// localisation. Errors are logged with the prefix "AudioController: ". Main thread.
class AudioControllerBase {
public:
    static constexpr std::string_view PAUSE = "||";  // a name-list entry "||0.5" is a 0.5 s pause

    // A request for the clips, not started; none given is an error and a request without clips.
    static AudioHandler Play(const std::vector<ClipPtr>& clip);
    // A request for the named clips, not started. With several names, "||" entries add pauses before
    // the next found clip (or after the last); missing names are skipped.
    static AudioHandler Play(std::span<const std::string_view> sound);
    static AudioHandler Play(std::initializer_list<std::string_view> sound);
    static AudioHandler Play(const std::vector<std::string>& sound);
    // Play of one element chosen uniformly at random.
    static AudioHandler PlayRandom(const std::vector<std::string>& sound);
    static AudioHandler PlayRandom(const std::vector<ClipPtr>& clip);

    // Music never plays twice: the running copy of the clip is returned; the music group is solo.
    static PlayingSound PlayMusic(std::string_view name, float volume, bool loop);
    static PlayingSound PlayMusic(ClipPtr clip, float volume, bool loop);
    static PlayingSound PlayVoice(std::string_view snd_name, float volume_override, bool loop);
    // The clip the voice localisation finds for `snd_name`, or none (logged).
    static ClipPtr GetSound(std::string_view snd_name);
    // The group at `index`; none, logged, when it does not exist. Valid until Reset.
    static AudioStreamContainer* GetGroup(int index);

    static void SetVolume(float volume);  // the listener's master volume 0..1, not stored
    static void SetSoundsVolume(float volume, bool save_settings);  // every group but music
    static void SetMusicVolume(float volume, bool save_settings);   // the music-like groups
    static void MuteAllStreams(bool param, bool save_settings);
    static void EnableSounds(bool param, bool save_settings) { MuteAllStreams(!param, save_settings); }
    static bool IsEnabledSounds();  // any group not muted
    // The listener pause: only sounds that ignore it go on.
    static void Pause(bool param);
    static bool IsPaused();
    static int StopSound(std::string_view snd_name);  // streams stopped in every group
    static void Release(bool leave_music);
    static void ReleaseLeaveMusic();
    static bool IsSoundPlaying(std::string_view snd_name);

    // Drops the groups, letting go of their streams; the next call makes them again from the stored
    // settings. Between runs, and in tests that restart the game.
    static void Reset();

protected:
    AudioControllerBase() = default;
    static void LogError(std::string_view message);

private:
    // The groups, made on first use.
    static std::vector<std::unique_ptr<AudioStreamContainer>>& Groups();
    static AudioHandler PlayOne(std::string_view name);
};

}  // namespace Quillmoss::Audio
