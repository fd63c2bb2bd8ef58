#pragma once

#include "engine/runtime/Math.h"

namespace engine {
class RectTransform;
}

namespace Zentrik {

// A main-screen widget that slides away from its resting place when the screen hides.
struct RectOffsetObject {
    engine::RectTransform* Object = nullptr;
    // Reference pixels from the resting place to the hidden one.
    engine::Vector2 Offset;

    // The resting anchored position, recorded once at initialisation.
    engine::Vector2 StartPos() const { return _startPos; }
    void SetStartPos(engine::Vector2 startPos) { _startPos = startPos; }

private:
    engine::Vector2 _startPos;
};

}  // namespace Zentrik
