#pragma once

#include "engine/widgets/PointerEventData.h"

namespace engine {

// Told when the pointer leaves this object and its children, or lifts off them.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
