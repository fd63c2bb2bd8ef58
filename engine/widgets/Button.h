#pragma once

#include "engine/runtime/Event.h"
#include "engine/widgets/IPointerClickHandler.h"
#include "engine/widgets/Selectable.h"

namespace engine {

// A selectable that raises OnClick when a press begins and ends on it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    // Raised on every click, in subscription order.
    Event<>& OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> _onClick;
};

}  // namespace engine
