#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Routine;

namespace detail {

class RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

inline constexpr uint32_t kNoRoutineSlot = UINT32_MAX;

// Frames come from size-class free lists, so starting a routine allocates nothing once warmed up.
// Main thread only, like everything a routine touches.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

// The scheduler side of the awaitables below (RoutineScheduler.cpp).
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
    std::coroutine_handle<> await_suspend(detail::RoutineCoroutine parent) const {
        detail::AwaitChild(parent, _frame);
        return _frame;
    }
    void await_resume() const noexcept {}

    // Hands the frame over (to the scheduler); this Routine becomes empty.
    detail::RoutineCoroutine Release() noexcept;

private:
    friend class detail::RoutinePromise;
    explicit Routine(detail::RoutineCoroutine frame) : _frame(frame) {}

    detail::RoutineCoroutine _frame;
};

inline Routine detail::RoutinePromise::get_return_object() noexcept {
    return Routine(RoutineCoroutine::from_promise(*this));
}

// Weak handle to a started routine: a scheduler slot index plus its generation; zero is none. Tests
// false once the routine has finished or was stopped. `co_await handle` waits until it ends.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsRunning() const { return generation != 0 && detail::IsRoutineRunning(index, generation); }
    explicit operator bool() const { return IsRunning(); }
    void Reset() { *this = {}; }
    bool operator==(const RoutineHandle&) const = default;
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine waiter) const { detail::AwaitNextFrame(waiter); }
    void await_resume() const noexcept {}
};

// Resumes after Update in the first later frame by which `seconds` of scaled time have passed; stands
// still while the time scale is 0.
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds_) : seconds(seconds_) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine waiter) const { detail::AwaitScaledSeconds(waiter, seconds); }
    void await_resume() const noexcept {}
    float seconds;
};

// As WaitForSeconds, in real seconds whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds_) : seconds(seconds_) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine waiter) const {
        detail::AwaitRealtimeSeconds(waiter, seconds);
    }
    void await_resume() const noexcept {}
    float seconds;
};

// Resumes at the end of this frame, after drawing (the next frame's end when awaited there).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine waiter) const { detail::AwaitEndOfFrame(waiter); }
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step's physics; stands still while the time scale is 0.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine waiter) const { detail::AwaitFixedUpdate(waiter); }
    void await_resume() const noexcept {}
};

// Goes on at once when `condition` already holds, else is checked once per frame after Update. The
// condition lives in the routine's frame while it waits: no copy, no allocation per check.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition_) : condition(std::move(condition_)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(detail::RoutineCoroutine waiter) const {
        detail::AwaitCondition(waiter, &condition, true);
    }
    void await_resume() const noexcept {}
    std::function<bool()> condition;
};

// Goes on once `condition` stops holding; as WaitUntil otherwise.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> condition_) : condition(std::move(condition_)) {}
    bool await_ready() const { return !condition(); }
    void await_suspend(detail::RoutineCoroutine waiter) const {
        detail::AwaitCondition(waiter, &condition, false);
    }
    void await_resume() const noexcept {}
    std::function<bool()> condition;
};

// `co_await handle`: waits for an already started routine to end (finished, failed or stopped);
// goes on at once when it is not running.
inline auto operator co_await(RoutineHandle handle) noexcept {
    struct Awaiter {
        RoutineHandle handle;
        bool await_ready() const { return !handle.IsRunning(); }
        void await_suspend(detail::RoutineCoroutine waiter) const {
            detail::AwaitRoutine(waiter, handle.index, handle.generation);
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{handle};
}

}  // namespace engine
