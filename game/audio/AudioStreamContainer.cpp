/*
 * Manages one group's pool of streams together with the volume and mute they share. GetEmpty()
 * hands out a free stream or grows the pool, and streams on callers' sources join through
 * BindStream() and leave when they stop. Volume and mute are loaded from storage at construction;
 * later changes are pushed to each pooled stream and then announced through events. Name queries
 * and stops also go out as events carrying a counter, so sounds played outside the pool can be
 * included. Detach() dissolves the group and leaves surviving streams without a container.
 */
#include "game/audio/AudioStreamContainer.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Object.h"
#include "game/audio/RoutineHandler.h"
#include "game/services/StorageModule.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Quillmoss::Audio {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The characters are taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool Holds(const AudioStream& stream, std::string_view snd_name) {
    return stream.IsPlaying() && EqualsIgnoreCase(stream.GetClipName(), snd_name);
}

constexpr float kFadeTick = 0.2f;  // seconds of real time between the steps of a group fade

}  // namespace

AudioStreamContainer::AudioStreamContainer(AudioGroupSettings group_settings, std::string name)
    : _stream_type_name(std::move(name)),
      _group_settings(group_settings),
      _solo_playing(group_settings.isSoloGroup) {
    float stored = Orvex::StorageModule::GetValue<float>(VolumeKey(), 1.0f);
    if (std::isfinite(stored)) {
        _volume = stored;
    } else {
        engine::Log::Warning(engine::Log::Format(
            "AudioStreamContainer: the stored {0} is not a number; the group plays at volume 1",
            VolumeKey()));
    }
    // Stored as an integer; a missing key or a value other than 1 means unmuted.
    _mute = Orvex::StorageModule::GetValue<int>(MutedKey(), 0) == 1;
    SourceParent();
}

engine::GameObject* AudioStreamContainer::SourceParent() {
    if (!_src_parent) {
        engine::GameObject* parent = engine::GameObject::Create("[" + _stream_type_name + "] AudioSources");
        // Keeps the sources, and the sounds on them, across scene loads.
        engine::Object::DontDestroyOnLoad(parent);
        _src_parent = parent;
    }
    return _src_parent.Get();
}

std::shared_ptr<AudioStream> AudioStreamContainer::GetEmpty() {
    for (const std::shared_ptr<AudioStream>& stream : _elements) {
        // A caller's source must not be given to another sound, even in the moment between binding
        // and starting when its stream is not yet busy.
        if (!stream->IsPlaying() && !stream->_custom_source) return stream;
    }
    return AudioStream::Create(SourceParent()->AddComponent<engine::AudioSource>(), this, false);
}

void AudioStreamContainer::BindStream(std::shared_ptr<AudioStream> stream) {
    _elements.push_back(std::move(stream));
}

void AudioStreamContainer::UnbindStream(const AudioStream* stream) {
    std::erase_if(_elements, [stream](const std::shared_ptr<AudioStream>& s) { return s.get() == stream; });
}

void AudioStreamContainer::Detach() {
    // The fade routine holds a plain pointer to this group, so it must not outlive it.
    RoutineHandler::Stop(_fadeVolumeAction);
    _fadeVolumeAction.Reset();
    // Emptying the pool first means that streams unbinding themselves during Stop() find nothing
    // to erase and cannot disturb this loop.
    std::vector<std::shared_ptr<AudioStream>> streams = std::move(_elements);
    for (const std::shared_ptr<AudioStream>& stream : streams) {
        stream->Stop();
        // Handles may keep a stream alive after the group; without a container it counts as
        // unmuted, at group volume 1.
        stream->_container = nullptr;
    }
    engine::Object::Destroy(_src_parent.Get());
    _src_parent.Reset();
}

PlayingSound AudioStreamContainer::GetPlaying(std::string_view snd_name) const {
    // A busy stream in the pause before its first clip can have no clip and so an empty name,
    // which an empty request would match.
    if (snd_name.empty()) return {};
    for (const std::shared_ptr<AudioStream>& stream : _elements) {
        if (Holds(*stream, snd_name)) return PlayingSound(stream);
    }
    return {};
}

bool AudioStreamContainer::IsSoundPlaying(std::string_view snd_name) const {
    if (snd_name.empty()) return false;
    int32_t counter = static_cast<int32_t>(std::ranges::count_if(
        _elements, [snd_name](const auto& stream) { return Holds(*stream, snd_name); }));
    // Subscribers receive the pool's own count and can raise it.
    if (OnSoundPlayingRequest.HasSubscribers()) OnSoundPlayingRequest.Invoke(snd_name, counter);
    return counter > 0;
}

bool AudioStreamContainer::IsSoundPlayingAny() const {
    if (std::ranges::any_of(_elements, [](const auto& stream) { return stream->IsPlaying(); })) return true;
    // The pool has nothing playing here, so only subscribers can make the answer true. The missing
    // name asks about any sound.
    int32_t counter = 0;
    OnSoundPlayingRequest.Invoke(std::nullopt, counter);
    return counter > 0;
}

int AudioStreamContainer::StopSound(std::string_view snd_name) {
    if (snd_name.empty()) return 0;
    int32_t count = 0;
    // Stopping a stream on a caller's source takes it out of the pool, so walk a copy.
    std::vector<std::shared_ptr<AudioStream>> streams = _elements;
    for (const std::shared_ptr<AudioStream>& stream : streams) {
        if (!EqualsIgnoreCase(stream->GetClipName(), snd_name)) continue;
        stream->Stop();
        ++count;
    }
    if (OnStopSound.HasSubscribers()) OnStopSound.Invoke(snd_name, count);
    return count;
}

void AudioStreamContainer::Release() {
    // Walks a copy because stopping can remove streams from the pool, and stop callbacks may add
    // new ones.
    std::vector<std::shared_ptr<AudioStream>> streams = _elements;
    for (const std::shared_ptr<AudioStream>& stream : streams) stream->Stop();
    int32_t counter = 0;
    OnStopSound.Invoke(std::nullopt, counter);
}

void AudioStreamContainer::Mute(bool param, bool save_settings) {
    _mute = param;
    if (save_settings) Orvex::StorageModule::SetValue<int>(MutedKey(), param ? 1 : 0);
    for (const std::shared_ptr<AudioStream>& stream : _elements) stream->OnGroupMute(param);
    // Comes last, so subscribers find the new mute state in both the group and its streams.
    OnGroupMuted.Invoke(param);
}

void AudioStreamContainer::ApplyVolume(float effective) {
    for (const std::shared_ptr<AudioStream>& stream : _elements) stream->OnGroupVolume(effective);
    OnGroupVolumeChanged.Invoke(effective);
}

void AudioStreamContainer::SetVolume(float volume, bool save_settings) {
    if (!std::isfinite(volume)) {
        engine::Log::Error(engine::Log::Format(
            "AudioStreamContainer: volume {0} for {1} is not a number; the volume stays {2}", volume,
            _stream_type_name, _volume));
        return;
    }
    if (volume < 0.0f || volume > 1.0f) {
        engine::Log::Warning(engine::Log::Format(
            "AudioStreamContainer: volume {0} for {1} is outside 0..1; its sounds are held to 0..1", volume,
            _stream_type_name));
    }
    if (save_settings) Orvex::StorageModule::SetValue<float>(VolumeKey(), volume);
    // Handlers of the change still read the old volume.
    ApplyVolume(_group_settings.volume_multiplier * volume);
    _volume = volume;
}

void AudioStreamContainer::SetVolume(float volume, float duration, bool save_settings) {
    // The negated test also catches a NaN duration. A volume that is not finite is passed on too,
    // so that the immediate overload reports and rejects it.
    if (!(duration > 0.0f) || !std::isfinite(volume)) {
        SetVolume(volume, save_settings);
        return;
    }
    if (save_settings) Orvex::StorageModule::SetValue<float>(VolumeKey(), volume);
    RoutineHandler::Stop(_fadeVolumeAction);
    _fadeVolumeAction.Reset();
    float target = std::clamp(volume, 0.0f, 1.0f);
    // From 1 to 0 over 1 s the step is 0.2: the volume goes to 0.8 at once, then 0.6, 0.4, 0.2
    // and, after 0.8 s, 0.
    float step = std::abs(_volume - target) / duration * kFadeTick;
    engine::RoutineHandle handle = RoutineHandler::Start(FadeVolume(this, target, step));
    // A fade already at its target ends inside Start() and leaves no handle to keep.
    if (handle) _fadeVolumeAction = handle;
}

engine::Routine AudioStreamContainer::FadeVolume(AudioStreamContainer* group, float target, float step) {
    while (group->_volume != target) {
        float distance = target - group->_volume;
        // Rounding in the steps must not leave a sliver for an extra tick.
        bool last = std::abs(distance) <= step * 1.0001f;
        // The last step assigns the target itself, so the loop's exact comparison is certain to
        // end it.
        group->_volume = last ? target : group->_volume + (distance > 0 ? step : -step);
        group->ApplyVolume(group->VolumeMultiplierForStreams());
        co_await engine::WaitForSecondsRealtime(kFadeTick);
    }
    group->_fadeVolumeAction.Reset();
}

}  // namespace Quillmoss::Audio
