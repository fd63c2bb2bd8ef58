/*
 * Passes a coroutine frame between owners so that only one destroys it.
 */
#include "engine/runtime/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_frame) _frame.destroy();
        _frame = other._frame;
        other._frame = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_frame) _frame.destroy();
}

detail::RoutineCoroutine Routine::Release() noexcept {
    detail::RoutineCoroutine frame = _frame;
    // Cleared so the destructor leaves the frame to the caller.
    _frame = nullptr;
    return frame;
}

}  // namespace engine
