#include "game/audio/WaitForEndAudioSource.h"

namespace Quillmoss::Audio {

WaitForEndAudioSource::WaitForEndAudioSource(engine::AudioSource* source_)
    : source(source_), _wait([watched = source] { return KeepWaiting(watched); }) {}

bool WaitForEndAudioSource::KeepWaiting(const engine::Ref<engine::AudioSource>& source) {
    const engine::AudioSource* src = source.Get();
    if (src == nullptr) return false;
    // A paused source keeps its place, so the sound it holds has not ended.
    return src->IsPlaying() || src->IsPaused() || src->TimeSamples() != 0;
}

}  // namespace Quillmoss::Audio
