#pragma once

#include "engine/widgets/PointerEvent.h"

#include <vector>

namespace engine {

// Pointer events waiting for the next input pass, in the order they happened. The window driver,
// the headless driver and the script player push; EventSystem takes them in the Input phase. There
// is one pointer: the mouse and the first finger are the same. Main thread only.
class InputQueue {
public:
    // `x`, `y`: screen pixels, top-left origin.
    static void PushPointer(PointerKind kind, float x, float y) { PushPointer(kind, Vector2{x, y}); }
    static void PushPointer(PointerKind kind, Vector2 position);
    // Moves every queued event into `events` (replacing its contents), oldest first.
    static void TakeAll(std::vector<PointerEvent>& events);
    static bool Empty();
    static void Clear();
};

}  // namespace engine
