#pragma once

#include "engine/audio/AudioClipLibrary.h"

namespace content {

// Synthesises every clip the game plays and registers it in `library`: effects, button clicks, the
// music and language-neutral voice lines under "Sounds/", English voice lines under
// "Sounds/MultiLanguage/English/". Each clip is named after the last part of its path. Deterministic.
void BuildSoundBank(engine::AudioClipLibrary& library);

}  // namespace content
