#pragma once

#include "engine/runtime/Component.h"
#include "engine/widgets/IPointerClickHandler.h"
#include "game/audio/PlayingSound.h"

namespace Quillmoss::Audio {

// Plays the button click when its object is clicked.
class ButtonClickSound : public engine::Component, public engine::IPointerClickHandler {
public:
    // "Button - Click" in the effects group, heard through the listener pause.
    static PlayingSound Play();

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace Quillmoss::Audio
