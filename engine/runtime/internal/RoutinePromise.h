#pragma once

#include "engine/runtime/Routine.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

// The coroutine machinery behind Routine (engine internal): the promise type, the frame allocator
// and the scheduler calls each awaitable makes. Included by Routine.h; game code uses that header.
namespace engine {

namespace detail {

inline constexpr uint32_t kNoRoutineSlot = UINT32_MAX;

// Frames come from size-class free lists, so starting a routine allocates nothing once warmed up.
// Main thread only, like everything a routine touches.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

// The scheduler side of the awaitables (RoutineScheduler.cpp).
void AwaitNextFrame(RoutineCoroutine waiter);
void AwaitScaledSeconds(RoutineCoroutine waiter, float seconds);
void AwaitRealtimeSeconds(RoutineCoroutine waiter, float seconds);
void AwaitEndOfFrame(RoutineCoroutine waiter);
void AwaitFixedUpdate(RoutineCoroutine waiter);
void AwaitCondition(RoutineCoroutine waiter, const std::function<bool()>* condition, bool until);
void AwaitChild(RoutineCoroutine waiter, RoutineCoroutine child);
void AwaitRoutine(RoutineCoroutine waiter, uint32_t index, uint32_t generation);
bool IsRoutineRunning(uint32_t index, uint32_t generation);
std::coroutine_handle<> FinishFrame(RoutineCoroutine frame) noexcept;
void FailRoutine(RoutineCoroutine frame) noexcept;

class RoutinePromise {
public:
    static void* operator new(std::size_t size) { return AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeRoutineFrame(frame, size); }

    Routine get_return_object() noexcept;
    // Nothing runs until Component::StartRoutine (or a parent's co_await) resumes it.
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(RoutineCoroutine frame) noexcept {
                return FinishFrame(frame);
            }
            void await_resume() noexcept {}
        };
        return Final{};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { FailRoutine(RoutineCoroutine::from_promise(*this)); }

    // Scheduler slot of the top-level routine this frame runs in; kNoRoutineSlot until started.
    uint32_t slot = kNoRoutineSlot;
    // The frame awaiting this one as a child, or null for a top-level routine.
    RoutineCoroutine parent;
};

}  // namespace detail

inline Routine detail::RoutinePromise::get_return_object() noexcept {
    return Routine(RoutineCoroutine::from_promise(*this));
}

inline std::coroutine_handle<> Routine::await_suspend(detail::RoutineCoroutine parent) const {
    detail::AwaitChild(parent, _frame);
    return _frame;
}

inline bool RoutineHandle::IsRunning() const {
    return generation != 0 && detail::IsRoutineRunning(index, generation);
}

inline void NextFrame::await_suspend(detail::RoutineCoroutine waiter) const {
    detail::AwaitNextFrame(waiter);
}

inline void WaitForEndOfFrame::await_suspend(detail::RoutineCoroutine waiter) const {
    detail::AwaitEndOfFrame(waiter);
}

inline void WaitForFixedUpdate::await_suspend(detail::RoutineCoroutine waiter) const {
    detail::AwaitFixedUpdate(waiter);
}

inline void WaitForSeconds::await_suspend(detail::RoutineCoroutine waiter) const {
    detail::AwaitScaledSeconds(waiter, seconds);
}

inline void WaitForSecondsRealtime::await_suspend(detail::RoutineCoroutine waiter) const {
    detail::AwaitRealtimeSeconds(waiter, seconds);
}

inline void WaitUntil::await_suspend(detail::RoutineCoroutine waiter) const {
    detail::AwaitCondition(waiter, &condition, true);
}

inline void WaitWhile::await_suspend(detail::RoutineCoroutine waiter) const {
    detail::AwaitCondition(waiter, &condition, false);
}

inline void RoutineHandleAwaiter::await_suspend(detail::RoutineCoroutine waiter) const {
    detail::AwaitRoutine(waiter, handle.index, handle.generation);
}

}  // namespace engine
