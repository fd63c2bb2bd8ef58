#pragma once

#include "engine/widgets/PointerEventData.h"

namespace engine {

// Told when a press on this object (it also handles drags) moves past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
