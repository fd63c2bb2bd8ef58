#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

namespace detail {
class RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;
}  // namespace detail

// Return type of a routine (a C++20 coroutine). Move-only; owns its frame until started. A Routine
// that is never started destroys its frame unrun. `co_await routine` inside another routine runs it
// as a child at once; the parent resumes when the child ends.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(other._frame) { other._frame = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False for a moved-from or default Routine.
    explicit operator bool() const { return static_cast<bool>(_frame); }

    bool await_ready() const noexcept { return !_frame || _frame.done(); }
    std::coroutine_handle<> await_suspend(detail::RoutineCoroutine parent) const;
    void await_resume() const noexcept {}

    // Hands the frame over (to the scheduler); this Routine becomes empty.
    detail::RoutineCoroutine Release() noexcept;

private:
    friend class detail::RoutinePromise;
    explicit Routine(detail::RoutineCoroutine frame) : _frame(frame) {}

    detail::RoutineCoroutine _frame;
};

// Weak handle to a started routine: a scheduler slot index plus its generation; zero is none. Tests
// false once the routine has finished or was stopped. `co_await handle` waits until it ends.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Reset() { *this = {}; }
    bool operator==(const RoutineHandle&) const = default;
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine waiter) const;
    void await_resume() const noexcept {}
};

// Resumes after Update in the first later frame by which `seconds` of scaled time have passed; stands
// still while the time scale is 0.
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds_) : seconds(seconds_) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine waiter) const;
    void await_resume() const noexcept {}
    float seconds;
};

// As WaitForSeconds, in real seconds whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds_) : seconds(seconds_) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine waiter) const;
    void await_resume() const noexcept {}
    float seconds;
};

// Resumes at the end of this frame, after drawing (the next frame's end when awaited there).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine waiter) const;
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step's physics; stands still while the time scale is 0.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine waiter) const;
    void await_resume() const noexcept {}
};

// Goes on at once when `condition` already holds, else is checked once per frame after Update. The
// condition lives in the routine's frame while it waits: no copy, no allocation per check.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition_) : condition(std::move(condition_)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(detail::RoutineCoroutine waiter) const;
    void await_resume() const noexcept {}
    std::function<bool()> condition;
};

// Goes on once `condition` stops holding; as WaitUntil otherwise.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> condition_) : condition(std::move(condition_)) {}
    bool await_ready() const { return !condition(); }
    void await_suspend(detail::RoutineCoroutine waiter) const;
    void await_resume() const noexcept {}
    std::function<bool()> condition;
};

// `co_await handle`: waits for an already started routine to end (finished, failed or stopped);
// goes on at once when it is not running.
struct RoutineHandleAwaiter {
    RoutineHandle handle;
    bool await_ready() const { return !handle.IsRunning(); }
    void await_suspend(detail::RoutineCoroutine waiter) const;
    void await_resume() const noexcept {}
};
inline RoutineHandleAwaiter operator co_await(RoutineHandle handle) noexcept {
    return {handle};
}

}  // namespace engine

// The promise type and the scheduler side of the awaitables above.
#include "engine/runtime/internal/RoutinePromise.h"
