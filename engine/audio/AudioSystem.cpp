#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

AudioSystem* g_current = nullptr;

}  // namespace

AudioSystem::AudioSystem(const AudioSystemDef& def)
    : _mixer(std::make_shared<AudioMixer>(def.sampleRate, def.voices)),
      _backend(CreateAudioBackend(def.output, *_mixer)),
      _previous(g_current) {
    g_current = this;
}

AudioSystem::~AudioSystem() {
    if (g_current == this) g_current = _previous;
    _backend.reset();  // stops the device before anything it reads goes away
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

}  // namespace engine
