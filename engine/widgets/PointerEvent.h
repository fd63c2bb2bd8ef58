#pragma once

#include "engine/runtime/Math.h"

namespace engine {

// What the finger (or the mouse's left button) did.
enum class PointerKind {
    Down,  // touched the screen
    Move,  // moved (pressed or not)
    Up,    // lifted off
};

// One raw pointer event from a driver or a script. Position in screen pixels, top-left origin.
struct PointerEvent {
    PointerKind kind = PointerKind::Down;
    Vector2 position;
};

}  // namespace engine
