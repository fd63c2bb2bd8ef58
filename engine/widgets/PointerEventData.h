#pragma once

#include "engine/runtime/Math.h"

namespace engine {

class GameObject;
class Graphic;

// What a pointer handler is told. Positions are screen pixels, top-left origin. The pointers are
// valid only during the handler call.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;               // where the current press began
    Vector2 delta;                       // movement since the previous pointer event
    Graphic* hit = nullptr;              // topmost raycast target under the pointer, or null
    GameObject* pointerPress = nullptr;  // the object that took the press, or null
    GameObject* pointerDrag = nullptr;   // the object being dragged, or null
    bool dragging = false;
};

}  // namespace engine
