#pragma once

#include "engine/runtime/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Component;
}  // namespace engine

namespace engine::internal {

// Runs every started routine (engine internal). Each top-level routine holds a slot; its waits are
// entries in dense per-kind lists, tagged with the slot's serial so a stopped routine's entries are
// skipped without searching for them. The frame loop calls the Run passes in frame order.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    // Takes `frame` over for `owner` and runs it at once up to its first wait.
    RoutineHandle Start(Component* owner, detail::RoutineCoroutine frame);
    // Stops a running routine: its frame is destroyed (at its next wait when it is the one running).
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(uint32_t index, uint32_t generation) const;
    bool IsOwnedBy(RoutineHandle handle, const Component* owner) const;
    // Routines started and not yet ended.
    size_t RunningCount() const { return _running; }

    // Frame loop passes, in frame order.
    void BeginFrame();
    void RunFixedUpdateWaiters();
    void RunFrameWaiters();
    void RunEndOfFrameWaiters();
    // Stops everything and empties every list (between runs).
    void Clear();

    // The awaitables' side.
    void AwaitNextFrame(detail::RoutineCoroutine waiter);
    void AwaitSeconds(detail::RoutineCoroutine waiter, float seconds, bool realtime);
    void AwaitEndOfFrame(detail::RoutineCoroutine waiter);
    void AwaitFixedUpdate(detail::RoutineCoroutine waiter);
    void AwaitCondition(detail::RoutineCoroutine waiter, const std::function<bool()>* condition, bool until);
    void AwaitChild(detail::RoutineCoroutine waiter, detail::RoutineCoroutine child);
    void AwaitRoutine(detail::RoutineCoroutine waiter, uint32_t index, uint32_t generation);
    std::coroutine_handle<> FinishFrame(detail::RoutineCoroutine frame);
    void Fail(detail::RoutineCoroutine frame);

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    enum class SlotState : uint8_t { Free, Suspended, Running, StopRequested, Done };

    // What every resume reads and writes, packed apart from the rest so 10,000 of them stay in cache.
    struct HotSlot {
        uint32_t serial = 0;  // bumped at every resume and stop: stale wait entries never match
        SlotState state = SlotState::Free;
        bool failed = false;
    };

    // A slot's place in one of the doubly linked lists threaded through the slots.
    struct Links {
        uint32_t prev = kNone;
        uint32_t next = kNone;
    };

    struct Slot {
        detail::RoutineCoroutine root;  // owns the frame tree
        std::coroutine_handle<> leaf;   // innermost frame: the one a wait resumes
        Component* owner = nullptr;
        uint32_t generation = 1;
        Links ofOwner;             // among the owner's routines (head: Component::_firstRoutine)
        uint32_t awaited = kNone;  // the routine this one waits for through its handle
        Links waiting;             // among the waiters of `awaited` (head: its firstWaiter)
        uint32_t firstWaiter = kNone;
        uint32_t nextFree = kNone;
    };

    struct Waiter {
        std::coroutine_handle<> frame;
        uint32_t slot;
        uint32_t serial;
    };
    struct TimedWaiter {
        Waiter waiter;
        double deadline;
        int64_t frame;  // entries made in this frame are first looked at in the next
    };
    struct ConditionWaiter {
        Waiter waiter;
        const std::function<bool()>* condition;
        int64_t frame;
        bool until;
    };

    Waiter WaiterOf(detail::RoutineCoroutine frame) const;
    bool IsCurrent(const Waiter& waiter) const { return _hot[waiter.slot].serial == waiter.serial; }
    void Resume(const Waiter& waiter);
    void Settle(uint32_t index);
    void Finish(uint32_t index);
    uint32_t Acquire();
    // Puts slot `index` first in the list starting at `head` that `links` threads.
    void PushFront(uint32_t index, uint32_t& head, Links Slot::*links);
    // Takes slot `index` out of that list again.
    void Unlink(uint32_t index, uint32_t& head, Links Slot::*links);
    void LinkOwner(uint32_t index, Component* owner);
    void UnlinkOwner(uint32_t index);
    void UnlinkAwaited(uint32_t index);
    void DrainReady();
    void RunBatch(std::vector<Waiter>& pending, std::vector<Waiter>& batch);
    void RunTimed(std::vector<TimedWaiter>& list, double now);
    void RunConditions();

    std::vector<Slot> _slots;
    std::vector<HotSlot> _hot;  // parallel to _slots
    uint32_t _freeHead = kNone;
    size_t _running = 0;
    int _depth = 0;
    bool _draining = false;
    std::vector<Waiter> _nextFrameQueued;  // awaited this frame
    std::vector<Waiter> _nextFrameDue;     // resumed this frame
    std::vector<Waiter> _endOfFrame;
    std::vector<Waiter> _endOfFrameBatch;
    std::vector<Waiter> _fixedUpdate;
    std::vector<Waiter> _fixedUpdateBatch;
    std::vector<Waiter> _ready;  // handle waiters whose routine ended
    std::vector<Waiter> _readyBatch;
    std::vector<TimedWaiter> _scaled;
    std::vector<TimedWaiter> _realtime;
    std::vector<ConditionWaiter> _conditions;
};

}  // namespace engine::internal
