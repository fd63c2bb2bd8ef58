/*
 * Runs coroutine frames from one wait to the next and destroys them when they end or are stopped.
 * A wait stores the frame with its slot's current serial in one of several lists, and a later pass
 * resumes the entries whose serial still matches. Control comes back through Resume, which passes
 * an ended slot to Settle and Finish; Finish in turn queues the routines that waited on its
 * handle. Resumed code can call back into the scheduler, so references into the slot vectors must
 * not be used across a resume. BeginFrame has to precede RunFrameWaiters for next-frame waits to
 * come due.
 */
#include "engine/runtime/internal/RoutineScheduler.h"

#include "engine/runtime/Component.h"
#include "engine/runtime/CurrentException.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <string>
#include <utility>

namespace engine::internal {
namespace {

// Absorbs the rounding of summed frame times, so 60 frames of 1/60 s make a full second.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

RoutineScheduler& RoutineScheduler::Instance() {
    // Never destroyed: frames may still be released while statics are torn down.
    static RoutineScheduler* instance = new RoutineScheduler();
    return *instance;
}

// Inlined into the passes: resuming a waiter is the hot path of every routine.
[[gnu::always_inline]] inline void RoutineScheduler::Resume(const Waiter& waiter) {
    HotSlot& hot = _hot[waiter.slot];
    // Raised before the frame runs, so the entry that led here goes stale and a wait made by the
    // resumed code records the new value. An entry with serial 7 moves the slot to 8, and the next
    // wait stores 8.
    ++hot.serial;
    hot.state = SlotState::Running;
    // Counts resumes nested on the stack, as when a routine starts another. The drain below runs
    // only at depth 0, so it never resumes a waiter in the middle of another routine's code.
    ++_depth;
    waiter.frame.resume();
    --_depth;
    // The resumed code may have started routines: `_hot` may have moved.
    HotSlot& after = _hot[waiter.slot];
    // Still Running means the code stopped at a wait. StopRequested or Done was set while it ran,
    // and only now, with its code off the stack, can the frame be destroyed.
    if (after.state == SlotState::Running) [[likely]] {
        after.state = SlotState::Suspended;
    } else {
        Settle(waiter.slot);
    }
    if (!_ready.empty() && _depth == 0 && !_draining) [[unlikely]]
        DrainReady();
}

RoutineHandle RoutineScheduler::Start(Component* owner, detail::RoutineCoroutine frame) {
    uint32_t index = Acquire();
    Slot& slot = _slots[index];
    slot.root = frame;
    slot.leaf = frame;
    _hot[index].state = SlotState::Suspended;
    frame.promise().slot = index;
    LinkOwner(index, owner);
    ++_running;
    // Built before the first resume, because that run may start other routines and move `_slots`,
    // or end this one and raise the slot's generation. A routine that ends without waiting thus
    // yields a handle that already counts as not running.
    RoutineHandle handle{index, slot.generation};
    Resume({frame, index, _hot[index].serial});
    return handle;
}

// Handles of ended routines drop out at the first check, as does a second stop of one that is
// StopRequested. Running also covers a routine further down the stack, one that started the code
// now calling Stop.
void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle.index, handle.generation)) return;
    HotSlot& hot = _hot[handle.index];
    if (hot.state == SlotState::Running) {
        // Its own code is on the stack: the frame goes when that code reaches its next wait.
        hot.state = SlotState::StopRequested;
        // The owner lets go at once, so the later Finish does not touch a component that may be
        // gone by then.
        UnlinkOwner(handle.index);
        return;
    }
    Finish(handle.index);
}

// Each round takes the head off the owner's list, which is what ends the loop. The head is read
// afresh because destroying a frame runs destructors that can change the list.
void RoutineScheduler::StopAll(Component* owner) {
    while (owner->_firstRoutine != kNone) {
        uint32_t index = owner->_firstRoutine;
        if (IsRunning(index, _slots[index].generation)) {
            Stop({index, _slots[index].generation});
        } else {
            UnlinkOwner(index);  // ending already: it only needs to let go of its owner
        }
    }
}

// StopRequested and Done count as ended although the frame still exists. The range test must come
// first, as both vectors are indexed with a number taken from a handle.
bool RoutineScheduler::IsRunning(uint32_t index, uint32_t generation) const {
    if (index >= _slots.size()) return false;
    SlotState state = _hot[index].state;
    return _slots[index].generation == generation &&
           (state == SlotState::Suspended || state == SlotState::Running);
}

bool RoutineScheduler::IsOwnedBy(RoutineHandle handle, const Component* owner) const {
    return IsRunning(handle.index, handle.generation) && _slots[handle.index].owner == owner;
}

// Waits queued during one frame come due in the next. The swap reuses both buffers; the copy
// covers a frame whose waiters were not run and keeps the older waits ahead of the newer ones.
void RoutineScheduler::BeginFrame() {
    if (_nextFrameDue.empty()) {
        std::swap(_nextFrameDue, _nextFrameQueued);
    } else {
        _nextFrameDue.insert(_nextFrameDue.end(), _nextFrameQueued.begin(), _nextFrameQueued.end());
        _nextFrameQueued.clear();
    }
}

void RoutineScheduler::RunFixedUpdateWaiters() {
    RunBatch(_fixedUpdate, _fixedUpdateBatch);
}

// A routine resumed here that waits for the next frame lands in `_nextFrameQueued`, so the list
// being walked does not grow and the routine is not resumed twice in one pass.
void RoutineScheduler::RunFrameWaiters() {
    DrainReady();
    for (size_t i = 0; i < _nextFrameDue.size(); ++i) {
        Waiter waiter = _nextFrameDue[i];
        if (IsCurrent(waiter)) Resume(waiter);
    }
    _nextFrameDue.clear();
    RunTimed(_scaled, Time::ElapsedTime());
    RunTimed(_realtime, Time::RealtimeSinceStartup());
    RunConditions();
    DrainReady();
}

void RoutineScheduler::RunEndOfFrameWaiters() {
    RunBatch(_endOfFrame, _endOfFrameBatch);
}

// Slots go first, since Finish adds handle waiters to `_ready` and those entries must be dropped
// too. The slots stay allocated with raised serials and generations, so old handles do not match
// their next users.
void RoutineScheduler::Clear() {
    for (uint32_t index = 0; index < _slots.size(); ++index) {
        if (_hot[index].state != SlotState::Free) Finish(index);
    }
    for (auto* list : {&_nextFrameQueued, &_nextFrameDue, &_endOfFrame, &_endOfFrameBatch, &_fixedUpdate,
                       &_fixedUpdateBatch, &_ready, &_readyBatch}) {
        list->clear();
    }
    _scaled.clear();
    _realtime.clear();
    _conditions.clear();
}

void RoutineScheduler::AwaitNextFrame(detail::RoutineCoroutine waiter) {
    _nextFrameQueued.push_back(WaiterOf(waiter));
}

// The deadline is absolute on the chosen clock: 0.5 seconds asked for at 10.0 gives 10.5. The
// frame count keeps a zero or negative wait from resuming in the frame that made it.
void RoutineScheduler::AwaitSeconds(detail::RoutineCoroutine waiter, float seconds, bool realtime) {
    double now = realtime ? Time::RealtimeSinceStartup() : Time::ElapsedTime();
    (realtime ? _realtime : _scaled).push_back({WaiterOf(waiter), now + seconds, Time::FrameCount()});
}

void RoutineScheduler::AwaitEndOfFrame(detail::RoutineCoroutine waiter) {
    _endOfFrame.push_back(WaiterOf(waiter));
}

void RoutineScheduler::AwaitFixedUpdate(detail::RoutineCoroutine waiter) {
    _fixedUpdate.push_back(WaiterOf(waiter));
}

// `condition` points into the awaitable, which lives in the waiting frame when it is a temporary.
// It is followed only after the entry's serial matches, because a stopped routine's frame is
// already destroyed.
void RoutineScheduler::AwaitCondition(detail::RoutineCoroutine waiter, const std::function<bool()>* condition,
                                      bool until) {
    _conditions.push_back({WaiterOf(waiter), condition, Time::FrameCount(), until});
}

// The child joins its parent's slot, so one handle, one serial and one stop cover the whole chain.
// The awaitable then transfers straight into the child within the same resume.
void RoutineScheduler::AwaitChild(detail::RoutineCoroutine waiter, detail::RoutineCoroutine child) {
    uint32_t index = waiter.promise().slot;
    child.promise().slot = index;
    child.promise().parent = waiter;
    _slots[index].leaf = child;
}

void RoutineScheduler::AwaitRoutine(detail::RoutineCoroutine waiter, uint32_t index, uint32_t generation) {
    uint32_t own = waiter.promise().slot;
    // The waiter goes through `_ready` instead of being resumed here, inside its own
    // await_suspend; the drain after the outermost resume picks it up.
    if (own == index || !IsRunning(index, generation)) {
        // Waiting for itself would never end; treat it as already over.
        _ready.push_back(WaiterOf(waiter));
        return;
    }
    _slots[own].awaited = index;
    // This wait has no entry in a pass's list. The waiter is linked to the awaited slot, and that
    // slot's Finish finds it there.
    PushFront(own, _slots[index].firstWaiter, &Slot::waiting);
}

// The returned handle runs next: the parent when a child ended normally, which continues without
// going through a list. A failed child does not return to its parent; the whole routine becomes
// Done and is destroyed from the root.
std::coroutine_handle<> RoutineScheduler::FinishFrame(detail::RoutineCoroutine frame) {
    detail::RoutinePromise& promise = frame.promise();
    if (promise.slot == detail::kNoRoutineSlot) return std::noop_coroutine();
    if (promise.parent && !_hot[promise.slot].failed) {
        _slots[promise.slot].leaf = promise.parent;
        return promise.parent;
    }
    _hot[promise.slot].state = SlotState::Done;
    return std::noop_coroutine();
}

// Runs while the escaped exception is being handled, which is what lets DescribeCurrentException
// read it. Only a flag is set; the frame goes on to its final suspend, where FinishFrame ends the
// routine.
void RoutineScheduler::Fail(detail::RoutineCoroutine frame) {
    uint32_t index = frame.promise().slot;
    const Component* owner = index < _slots.size() ? _slots[index].owner : nullptr;
    Log::Exception(DescribeCurrentException(), owner);
    if (index < _slots.size()) _hot[index].failed = true;
}

RoutineScheduler::Waiter RoutineScheduler::WaiterOf(detail::RoutineCoroutine frame) const {
    uint32_t index = frame.promise().slot;
    return {frame, index, _hot[index].serial};
}

void RoutineScheduler::Settle(uint32_t index) {
    SlotState state = _hot[index].state;
    if (state == SlotState::Done || state == SlotState::StopRequested) Finish(index);
}

void RoutineScheduler::Finish(uint32_t index) {
    // Both links must be undone while the slot still holds them; the reset below would otherwise
    // leave neighbours pointing at a freed slot.
    UnlinkOwner(index);
    UnlinkAwaited(index);
    Slot& slot = _slots[index];
    for (uint32_t waiter = slot.firstWaiter; waiter != kNone;) {
        Slot& other = _slots[waiter];
        // Read before `waiting` is reset, or the rest of the list would be lost. The waiter's leaf
        // is what gets queued, as the wait may have been made in a child frame.
        uint32_t next = other.waiting.next;
        other.awaited = kNone;
        other.waiting = {};
        _ready.push_back({other.leaf, waiter, _hot[waiter].serial});
        waiter = next;
    }
    // Set aside so that the frame is destroyed last, with the slot already free: destructors may
    // start routines, which can reuse this slot or move the vectors.
    detail::RoutineCoroutine root = slot.root;
    Slot released;
    // Generation 0 is skipped because RoutineHandle takes it for no routine: after 4294967295
    // comes 1.
    released.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    released.nextFree = _freeHead;
    slot = released;
    // The serial carries on instead of restarting, so entries this routine left in the wait lists
    // do not match the slot's next user.
    _hot[index] = {_hot[index].serial + 1, SlotState::Free, false};
    _freeHead = index;
    --_running;
    // Runs the locals' destructors (a child's frame goes with its parent's); no more routine code.
    if (root) root.destroy();
}

// The slot freed last is reused first. A new one extends both vectors together, keeping their
// indices parallel, and may invalidate references into them.
uint32_t RoutineScheduler::Acquire() {
    if (_freeHead != kNone) {
        uint32_t index = _freeHead;
        _freeHead = _slots[index].nextFree;
        _slots[index].nextFree = kNone;
        return index;
    }
    _slots.emplace_back();
    _hot.emplace_back();
    return static_cast<uint32_t>(_slots.size() - 1);
}

// The member pointer selects the pair of links, so one slot can be in its owner's list and in a
// list of handle waiters at the same time.
void RoutineScheduler::PushFront(uint32_t index, uint32_t& head, Links Slot::*links) {
    Links& own = _slots[index].*links;
    own.prev = kNone;
    own.next = head;
    if (head != kNone) (_slots[head].*links).prev = index;
    head = index;
}

void RoutineScheduler::Unlink(uint32_t index, uint32_t& head, Links Slot::*links) {
    Links& own = _slots[index].*links;
    // Without a predecessor the slot is the head, so the head itself moves on.
    if (own.prev != kNone) {
        (_slots[own.prev].*links).next = own.next;
    } else {
        head = own.next;
    }
    if (own.next != kNone) (_slots[own.next].*links).prev = own.prev;
    own = {};
}

void RoutineScheduler::LinkOwner(uint32_t index, Component* owner) {
    _slots[index].owner = owner;
    PushFront(index, owner->_firstRoutine, &Slot::ofOwner);
}

void RoutineScheduler::UnlinkOwner(uint32_t index) {
    Slot& slot = _slots[index];
    if (slot.owner == nullptr) return;
    Unlink(index, slot.owner->_firstRoutine, &Slot::ofOwner);
    slot.owner = nullptr;
}

void RoutineScheduler::UnlinkAwaited(uint32_t index) {
    Slot& slot = _slots[index];
    if (slot.awaited == kNone) return;
    Unlink(index, _slots[slot.awaited].firstWaiter, &Slot::waiting);
    slot.awaited = kNone;
}

// A resumed waiter may end its routine and make others ready, so this loops until none is left.
// The flag keeps a nested Resume from draining again and swapping the batch away under this loop.
void RoutineScheduler::DrainReady() {
    if (_draining) return;
    _draining = true;
    while (!_ready.empty()) {
        std::swap(_ready, _readyBatch);
        for (size_t i = 0; i < _readyBatch.size(); ++i) {
            Waiter waiter = _readyBatch[i];
            if (IsCurrent(waiter)) Resume(waiter);
        }
        _readyBatch.clear();
    }
    _draining = false;
}

void RoutineScheduler::RunBatch(std::vector<Waiter>& pending, std::vector<Waiter>& batch) {
    // Drained before the swap, so a wait these routines add to `pending` still joins this batch.
    DrainReady();
    // Waits made while the batch runs go to `pending`, for the next pass.
    std::swap(pending, batch);
    for (size_t i = 0; i < batch.size(); ++i) {
        Waiter waiter = batch[i];
        if (IsCurrent(waiter)) Resume(waiter);
    }
    batch.clear();
    DrainReady();
}

// Compacts the list in place while routines run. With A due, B not due and C stale, B moves to
// index 0 and `kept` ends at 1. If A waits again, its new entry D sits at index 3, and erasing [1,
// 3) leaves B and D.
void RoutineScheduler::RunTimed(std::vector<TimedWaiter>& list, double now) {
    int64_t frame = Time::FrameCount();
    size_t count = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        // A copy, because a wait made during the resume can grow the vector and move its entries.
        TimedWaiter entry = list[i];
        if (!IsCurrent(entry.waiter)) continue;
        // For a deadline of 1.0 a clock of 0.9999995 is enough, as the tolerance lifts it to
        // 1.0000005.
        if (entry.frame < frame && now + kTimeEpsilon >= entry.deadline) {
            Resume(entry.waiter);
            continue;
        }
        list[kept++] = entry;
    }
    // Entries appended by the resumed routines sit after `count`.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(count));
}

void RoutineScheduler::RunConditions() {
    int64_t frame = Time::FrameCount();
    size_t count = _conditions.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        ConditionWaiter entry = _conditions[i];
        if (!IsCurrent(entry.waiter)) continue;
        if (entry.frame < frame) {
            bool holds = false;
            try {
                holds = (*entry.condition)();
            } catch (...) {
                // Logged before the stop, which clears the owner. A condition that throws ends its
                // routine, and its entry goes because it is not copied to `kept`.
                Log::Exception(DescribeCurrentException(), _slots[entry.waiter.slot].owner);
                Stop({entry.waiter.slot, _slots[entry.waiter.slot].generation});
                continue;
            }
            // WaitUntil passes true and WaitWhile false, so one comparison serves both.
            if (holds == entry.until) {
                Resume(entry.waiter);
                continue;
            }
        }
        _conditions[kept++] = entry;
    }
    _conditions.erase(_conditions.begin() + static_cast<std::ptrdiff_t>(kept),
                      _conditions.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace engine::internal

namespace engine::detail {

using internal::RoutineScheduler;

// These free functions let the inline awaitables reach the scheduler without their header
// including the scheduler's.
void AwaitNextFrame(RoutineCoroutine waiter) {
    RoutineScheduler::Instance().AwaitNextFrame(waiter);
}
void AwaitScaledSeconds(RoutineCoroutine waiter, float seconds) {
    RoutineScheduler::Instance().AwaitSeconds(waiter, seconds, false);
}
void AwaitRealtimeSeconds(RoutineCoroutine waiter, float seconds) {
    RoutineScheduler::Instance().AwaitSeconds(waiter, seconds, true);
}
void AwaitEndOfFrame(RoutineCoroutine waiter) {
    RoutineScheduler::Instance().AwaitEndOfFrame(waiter);
}
void AwaitFixedUpdate(RoutineCoroutine waiter) {
    RoutineScheduler::Instance().AwaitFixedUpdate(waiter);
}
void AwaitCondition(RoutineCoroutine waiter, const std::function<bool()>* condition, bool until) {
    RoutineScheduler::Instance().AwaitCondition(waiter, condition, until);
}
void AwaitChild(RoutineCoroutine waiter, RoutineCoroutine child) {
    RoutineScheduler::Instance().AwaitChild(waiter, child);
}
void AwaitRoutine(RoutineCoroutine waiter, uint32_t index, uint32_t generation) {
    RoutineScheduler::Instance().AwaitRoutine(waiter, index, generation);
}
bool IsRoutineRunning(uint32_t index, uint32_t generation) {
    return RoutineScheduler::Instance().IsRunning(index, generation);
}
std::coroutine_handle<> FinishFrame(RoutineCoroutine frame) noexcept {
    return RoutineScheduler::Instance().FinishFrame(frame);
}
void FailRoutine(RoutineCoroutine frame) noexcept {
    RoutineScheduler::Instance().Fail(frame);
}

}  // namespace engine::detail
