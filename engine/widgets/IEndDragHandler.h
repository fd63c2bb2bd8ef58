#pragma once

#include "engine/widgets/PointerEventData.h"

namespace engine {

// Told when the press that dragged this object ends.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
