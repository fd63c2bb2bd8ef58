#pragma once

#include "engine/widgets/PointerEventData.h"

namespace engine {

// Told when the press that this object took ends, wherever the pointer is then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
