#pragma once

#include "engine/widgets/PointerEventData.h"

namespace engine {

// Told when a press begins on this object or a child that has no handler of its own.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
