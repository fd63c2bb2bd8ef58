#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"

namespace engine {

// Touch gestures for the game world. The mouse is one finger. A touch that starts over a widget
// that catches the pointer (see EventSystem) belongs to the widgets: neither its start nor its held
// events are sent, so pressing a button never reaches the world. Positions in screen pixels, top-left
// origin. Subscribers unsubscribe themselves (use Event::Scoped).
class TouchService {
public:
    // Follows the pointer from now on (installing EventSystem too); installing again forgets the
    // finger. Subscribers stay.
    static void Install();
    static void Uninstall();

    // Raised once when a finger goes down away from the widgets, with where.
    static Event<Vector2>& TouchStarted();
    // Raised at the end of every input pass while that finger stays down (the start's pass
    // included), with where it is.
    static Event<Vector2>& TouchHeld();

    // A finger that started away from the widgets is down.
    static bool IsTouching();
    // Where that finger is; its last place once lifted.
    static Vector2 TouchPosition();
};

}  // namespace engine
