/*
 * Keeps pointer events in one shared list until a caller takes them all.
 */
#include "engine/widgets/InputQueue.h"

namespace engine {
namespace {

std::vector<PointerEvent>& Pending() {
    static auto* pending = new std::vector<PointerEvent>();
    return *pending;
}

}  // namespace

void InputQueue::PushPointer(PointerKind kind, Vector2 position) {
    Pending().push_back({kind, position});
}

void InputQueue::TakeAll(std::vector<PointerEvent>& events) {
    // Cleared before the swap, or the caller's old events would become pending ones.
    events.clear();
    events.swap(Pending());
}

bool InputQueue::Empty() {
    return Pending().empty();
}

void InputQueue::Clear() {
    Pending().clear();
}

}  // namespace engine
