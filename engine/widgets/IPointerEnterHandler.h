#pragma once

#include "engine/widgets/PointerEventData.h"

namespace engine {

// Told when the pointer comes over this object or a child (while pressed: the pointer is a finger).
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace engine
