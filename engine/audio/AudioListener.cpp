/*
 * Forwards master volume and listener pause to the mixer of the current AudioSystem, looked up
 * afresh on each call, so no state is kept here and a setting made without a system is lost.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::Volume() {
    AudioSystem* system = AudioSystem::Current();
    return system == nullptr ? 1.0f : system->Mixer().MasterVolume();
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Current()) system->Mixer().SetMasterVolume(volume);
}

bool AudioListener::Pause() {
    AudioSystem* system = AudioSystem::Current();
    return system != nullptr && system->Mixer().ListenerPaused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* system = AudioSystem::Current()) system->Mixer().SetListenerPaused(paused);
}

}  // namespace engine
