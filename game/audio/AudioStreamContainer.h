#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "game/audio/AudioGroupSettings.h"
#include "game/audio/AudioStream.h"
#include "game/audio/PlayingSound.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmoss::Audio {

// One audio group (effects, voice or music): a pool of streams, a volume and a mute that persist
// between runs through the storage module ("volume" + name as a float, "muted" + name as 1 or 0), and
// events that let other code take part in playing-sound questions and stop requests. Made once per
// group by the audio facade; its sources hang on "[name] AudioSources", kept across scene loads. Clip
// names compare ignoring case. Main thread.
class AudioStreamContainer final {
public:
    // Given a sound name (none when the question is about any sound) and a counter it may change.
    using CounterCallback = std::function<void(std::optional<std::string_view> sound, int32_t& counter)>;

    // Reads the stored volume and mute of `name` and makes the sources' object.
    AudioStreamContainer(AudioGroupSettings group_settings, std::string name);
    AudioStreamContainer(const AudioStreamContainer&) = delete;
    AudioStreamContainer& operator=(const AudioStreamContainer&) = delete;

    // A handle on the first busy stream whose clip is `snd_name`; empty for none or an empty name.
    PlayingSound GetPlaying(std::string_view snd_name) const;
    // One new handle per busy stream, in pool order, made as the range is walked. Valid until a
    // stream joins or leaves the pool.
    auto GetAllPlaying() const {
        return _elements |
               std::views::filter([](const std::shared_ptr<AudioStream>& s) { return s->IsPlaying(); }) |
               std::views::transform([](const std::shared_ptr<AudioStream>& s) { return PlayingSound(s); });
    }
    // Busy streams holding `snd_name`, as OnSoundPlayingRequest leaves the count; false for "".
    bool IsSoundPlaying(std::string_view snd_name) const;
    // Any busy stream, else what OnSoundPlayingRequest counts.
    bool IsSoundPlayingAny() const;
    // Stops every stream holding `snd_name`; the count, as OnStopSound leaves it (0 for "").
    int StopSound(std::string_view snd_name);
    // Stops every stream of the group, then raises OnStopSound with no name.
    void Release();

    // Sets the group mute (stored when `save_settings`); streams muted on their own stay muted.
    void Mute(bool param, bool save_settings);
    bool IsMuted() const { return _mute; }
    bool IsMusicLike() const { return _group_settings.isMusicLike; }
    const std::string& Name() const { return _stream_type_name; }

    float Volume() const { return _volume; }
    void Volume(float value) { SetVolume(value, false); }
    // Immediate change (stored when `save_settings`); not clamped, so sources clamp to full volume.
    void SetVolume(float volume, bool save_settings);
    // Fades to `volume` (clamped to 0..1) in steps every 0.2 s of real time over `duration` seconds;
    // the target is stored at once when `save_settings`.
    void SetVolume(float volume, float duration, bool save_settings);
    // The effective volume: volume × the group's multiplier.
    float VolumeMultiplierForStreams() const { return _volume * _group_settings.volume_multiplier; }
    bool Solo() const { return _solo_playing; }
    void Solo(bool value) { _solo_playing = value; }

    engine::Event<std::optional<std::string_view>, int32_t&> OnSoundPlayingRequest;
    engine::Event<std::optional<std::string_view>, int32_t&> OnStopSound;
    engine::Event<float> OnGroupVolumeChanged;  // the new effective volume
    engine::Event<bool> OnGroupMuted;

private:
    friend class AudioControllerBase;
    friend class AudioHandler;
    friend class AudioStream;

    // A free stream of this group, growing the pool by one when none is free.
    std::shared_ptr<AudioStream> GetEmpty();
    void BindStream(std::shared_ptr<AudioStream> stream);
    void UnbindStream(const AudioStream* stream);
    // Stops every stream and lets go of them and of the sources' object (between runs).
    void Detach();
    engine::GameObject* SourceParent();
    void ApplyVolume(float effective);
    static engine::Routine FadeVolume(AudioStreamContainer* group, float target, float step);
    std::string VolumeKey() const { return "volume" + _stream_type_name; }
    std::string MutedKey() const { return "muted" + _stream_type_name; }

    engine::Ref<engine::GameObject> _src_parent;
    const std::string _stream_type_name;
    const AudioGroupSettings _group_settings;
    float _volume = 1.0f;
    bool _mute = false;
    bool _solo_playing;
    engine::RoutineHandle _fadeVolumeAction;
    std::vector<std::shared_ptr<AudioStream>> _elements;
};

}  // namespace Quillmoss::Audio
