/*
 * Turns a pointer click into one click sound started through the audio facade; the click handler
 * drops the returned handle.
 */
#include "game/audio/ButtonClickSound.h"

#include "game/audio/AudioControllerBase.h"

namespace Quillmoss::Audio {

PlayingSound ButtonClickSound::Play() {
    return AudioControllerBase::Play({"Button - Click"}).IgnorePause(true).Start();
}

void ButtonClickSound::OnPointerClick(engine::PointerEventData& eventData) {
    (void)eventData;
    Play();
}

}  // namespace Quillmoss::Audio
