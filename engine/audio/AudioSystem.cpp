/*
 * Builds the mixer, then the backend that refers to it, and registers a per-frame callback that
 * advances the backend.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/runtime/Time.h"

namespace engine {
namespace {

AudioSystem* g_current = nullptr;

}  // namespace

AudioSystem::AudioSystem(const AudioSystemDef& def)
    : _mixer(std::make_shared<AudioMixer>(def.sampleRate, def.voices)),
      _backend(CreateAudioBackend(def.output, *_mixer)),
      _frameSystem(FrameLoop::AddSystem(FramePhase::Input, [this] { Advance(Time::UnscaledDeltaTime()); })) {
    g_current = this;
}

AudioSystem::~AudioSystem() {
    // Goes first because the callback captures this and uses the backend.
    FrameLoop::RemoveSystem(_frameSystem);
    if (g_current == this) g_current = nullptr;
    _backend.reset();  // stops the device before anything it reads goes away
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

}  // namespace engine
