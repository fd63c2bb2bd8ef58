#pragma once

#include "engine/widgets/PointerEventData.h"

namespace engine {

// Told at each pointer move while this object is being dragged.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
    // true: dragging begins with the first move, without waiting for the drag threshold.
    virtual bool DragsAtOnce() const { return false; }
};

}  // namespace engine
