/*
 * Sends a sound name to the audio controller with fixed FX settings.
 */
#include "game/core/PlayEffect.h"

#include "game/audio/AudioController.h"

namespace Zentrik {

void PlayEffect(std::string_view name) {
    Quillmoss::Audio::AudioController::PlaySound(name, Quillmoss::Audio::StreamGroup::FX, 1.0f, false);
}

}  // namespace Zentrik
