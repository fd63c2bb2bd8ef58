#pragma once

#include "engine/widgets/PointerEventData.h"

namespace engine {

// Told when a press begins and ends on this object (or children without their own handler).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
