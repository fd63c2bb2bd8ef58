/*
 * Keeps tweens in slots, moves the running ones once per frame and runs their callbacks. Update
 * steps each top-level tween through delay, start-up, rendering and finish, while a sequence
 * renders its nested tweens itself from its own playhead. A slot's record and extras share one
 * index, and a generation number tells a live handle from one whose tween has died. Setters,
 * getters and callbacks may start or kill tweens, so code looks records up again and checks Alive
 * after calling them. A killed slot is released only when the outermost UserScope ends, so its
 * callables outlive the call in progress.
 */
#include "engine/tween/internal/TweenSystem.h"

#include "engine/runtime/CurrentException.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/tween/internal/TweenPlayback.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace engine::internal {

// Two cache lines: the frame pass streams through these.
static_assert(sizeof(TweenRecord) <= 128, "keep the per-frame part of a tween small");

namespace {

constexpr double kBeforeStart = -1.0;  // playhead of a sequence cycle that has not begun

// Only these kinds have a start value that Startup can read through a getter.
bool IsValueKind(TweenKind kind) {
    return kind != TweenKind::Callback && kind != TweenKind::Sequence;
}

// A tween without a target is never gone; only one that names an object can lose it.
bool TargetGone(const TweenRecord& record) {
    return !record.target.IsNone() && ResolveObject(record.target) == nullptr;
}

}  // namespace

TweenSystem& TweenSystem::Instance() {
    // Never destroyed, so the frame loop may drop its registration during static destruction.
    static TweenSystem* system = new TweenSystem();
    return *system;
}

// Scopes nest when a callback calls back into the system. Only the outermost one releases slots,
// so a tween killed by its own setter or callback keeps its slot and captures until that call has
// returned.
TweenSystem::UserScope::~UserScope() {
    if (--_system._depth == 0) _system.FlushReleases();
}

void TweenSystem::EnsureRegistered() {
    if (_registered) return;
    _registered = true;
    _shakeSeeds = Random::CreateStream("tween");
    // FrameLoop::Shutdown destroys its copy of the pass; the last owner of this guard then drops
    // every tween, so nothing outlives the scenes and captures of a finished run.
    std::shared_ptr<void> guard(nullptr, [](void*) { TweenSystem::Instance().OnUnregistered(); });
    // The pass captures the guard just to share its ownership. The guard holds a null pointer, yet
    // its deleter still runs when the last copy goes.
    FrameLoop::AddSystem(FramePhase::Tweens, [guard] { TweenSystem::Instance().Update(); });
}

// Drops every tween without running OnKill. Clearing the registration flag first lets a tween
// created later register the pass again.
void TweenSystem::OnUnregistered() {
    _registered = false;
    UserScope scope(*this);
    for (uint32_t index = 0; index < _records.size(); ++index) KillIndex(index, false);
}

// Takes a freed slot if there is one, else grows both arrays together so that one index fits both.
// The generation is left as it is: KillIndex has already moved it on, which keeps handles to the
// slot's former tween stale.
Tween TweenSystem::Create(TweenKind kind, TweenMotion motion, float duration) {
    EnsureRegistered();
    uint32_t index = 0;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
        _extras.emplace_back();
    }
    // Taken only after the arrays have grown, since growing can move the records.
    TweenRecord& record = _records[index];
    record.from = {};
    record.to = {};
    record.elapsed = 0.0;
    record.target = {};
    record.duration = std::max(duration, 0.0f);
    record.delay = 0.0f;
    // A sequence defaults to linear so that its playhead runs at the pace its items were laid out
    // in; another ease would bend the whole timeline.
    record.ease = kind == TweenKind::Sequence ? Ease::Linear : Ease::OutQuad;
    record.easeParameter = DefaultEaseParameter(record.ease);
    record.loops = 1;
    record.kind = kind;
    record.motion = motion;
    record.loopType = LoopType::Restart;
    record.flags = 0;
    // A reused slot may lie ahead of the pass's current index and would otherwise be stepped in
    // the very frame that created it.
    if (_inPass) {
        record.flags = TweenFlag::Fresh;
        _fresh.push_back(index);
    }
    ++_liveCount;
    return Tween(index, record.generation);
}

// Returns null for an empty handle (generation 0), an index out of range, a freed slot or a slot
// that now holds a newer tween. The pointer holds only until the next tween is created.
TweenRecord* TweenSystem::Find(Tween tween) {
    if (tween.Generation() == 0 || tween.Index() >= _records.size()) return nullptr;
    TweenRecord& record = _records[tween.Index()];
    return record.generation == tween.Generation() && (record.flags & TweenFlag::Free) == 0 ? &record
                                                                                            : nullptr;
}

const TweenRecord* TweenSystem::Find(Tween tween) const {
    return const_cast<TweenSystem*>(this)->Find(tween);
}

// A nested tween has no clock of its own, so pausing it is ignored; pause the outermost sequence
// instead.
void TweenSystem::Pause(Tween tween, bool paused) {
    TweenRecord* record = Find(tween);
    if (record == nullptr || (record->flags & TweenFlag::Nested) != 0) return;
    if (paused) {
        record->flags |= TweenFlag::Paused;
    } else {
        record->flags &= static_cast<uint16_t>(~TweenFlag::Paused);
    }
}

// Nested tweens are refused because their sequence drives them and kills them along with itself.
void TweenSystem::Kill(Tween tween, bool complete) {
    TweenRecord* record = Find(tween);
    if (record == nullptr || (record->flags & TweenFlag::Nested) != 0) return;
    UserScope scope(*this);
    if (complete) {
        CompleteIndex(tween.Index(), tween.Generation());
    } else {
        KillIndex(tween.Index(), true);
    }
}

void TweenSystem::Complete(Tween tween) {
    TweenRecord* record = Find(tween);
    if (record == nullptr || (record->flags & TweenFlag::Nested) != 0) return;
    UserScope scope(*this);
    CompleteIndex(tween.Index(), tween.Generation());
}

bool TweenSystem::IsPlaying(Tween tween) const {
    if (Find(tween) == nullptr) return false;
    // Only the outermost sequence is stepped by the frame pass, so its Paused flag decides for
    // everything nested in it, at whatever depth.
    uint32_t index = tween.Index();
    while ((_records[index].flags & TweenFlag::Nested) != 0) index = _extras[index].owner;
    return (_records[index].flags & TweenFlag::Paused) == 0;
}

int TweenSystem::CompletedLoops(Tween tween) const {
    const TweenRecord* record = Find(tween);
    if (record == nullptr || record->elapsed <= 0.0) return 0;
    const CyclePosition position = PositionAt(*record, record->elapsed);
    // PositionAt reports a loop boundary as the end of the loop before it, so a full fraction
    // counts as one more. With loops of 2 seconds, 4 seconds played gives loop 1 at fraction 1,
    // hence 2 completed; 5 seconds gives loop 2 at 0.5, also 2.
    return static_cast<int>(position.loop) + (position.fraction >= 1.0f ? 1 : 0);
}

// Collects handles first and kills afterwards, because the callbacks run by a kill can create or
// end tweens while the records are being walked. Nested tweens are passed over; they go with their
// sequence.
template <class Match>
int TweenSystem::KillMatching(Match match, bool complete) {
    UserScope scope(*this);
    // A range of the shared scratch list, so a kill callback may run another search meanwhile.
    const size_t begin = _scratch.size();
    for (uint32_t index = 0; index < _records.size(); ++index) {
        const TweenRecord& record = _records[index];
        if ((record.flags & (TweenFlag::Free | TweenFlag::Nested)) != 0) continue;
        if (match(record, _extras[index])) _scratch.push_back(Tween(index, record.generation));
    }
    int killed = 0;
    for (size_t i = begin; i < _scratch.size(); ++i) {
        // Copied out, since a search made by a callback can grow the list and move its storage.
        const Tween tween = _scratch[i];
        // A callback of an earlier kill may already have ended this one; it is then not counted.
        if (Find(tween) == nullptr) continue;
        ++killed;
        if (complete) {
            CompleteIndex(tween.Index(), tween.Generation());
        } else {
            KillIndex(tween.Index(), true);
        }
    }
    // Cuts off only this search's range. The entries below `begin` belong to a search still
    // running further up the stack.
    _scratch.resize(begin);
    return killed;
}

int TweenSystem::KillWithId(std::string_view textId, bool complete) {
    return KillMatching(
        [textId](const TweenRecord&, const TweenExtras& extras) {
            return extras.idKind == TweenIdKind::Text && extras.textId == textId;
        },
        complete);
}

int TweenSystem::KillWithId(int numberId, bool complete) {
    return KillMatching(
        [numberId](const TweenRecord&, const TweenExtras& extras) {
            return extras.idKind == TweenIdKind::Number && extras.numberId == numberId;
        },
        complete);
}

int TweenSystem::KillWithTarget(ObjectId target, bool complete) {
    // Without this check, no target would match every tween that has none.
    if (target.IsNone()) return 0;
    return KillMatching(
        [target](const TweenRecord& record, const TweenExtras&) { return record.target == target; },
        complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillMatching([](const TweenRecord&, const TweenExtras&) { return true; }, complete);
}

void TweenSystem::Reserve(int count) {
    const auto size = static_cast<size_t>(std::max(count, 0));
    _records.reserve(size);
    _extras.reserve(size);
    _freeSlots.reserve(size);
    _pendingRelease.reserve(size);
    _fresh.reserve(size);
    _scratch.reserve(size);
}

// Walks the records in slot order, giving each running tween the scaled or the unscaled delta. The
// scope outlasts the loop, so no slot killed during the pass is reused before the pass is over.
void TweenSystem::Update() {
    UserScope scope(*this);
    _inPass = true;
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Tweens started meanwhile land beyond `count` or carry Fresh: they wait for the next pass.
    const auto count = static_cast<uint32_t>(_records.size());
    uint32_t index = 0;
    // The index lives outside the try block, so after an exception the walk resumes at the next
    // tween instead of dropping the rest of the frame.
    while (index < count) {
        try {
            for (; index < count; ++index) {
                TweenRecord& record = _records[index];
                const uint16_t flags = record.flags;
                if ((flags & TweenFlag::SkipPass) != 0) continue;
                const float delta = (flags & TweenFlag::Unscaled) != 0 ? unscaled : scaled;
                if ((flags & TweenFlag::Plain) != 0) {
                    const double elapsed = record.elapsed + delta;
                    // The sum is stored only while it stays below the duration; otherwise Step
                    // adds the delta itself and finishes the tween. With duration 0.5, elapsed
                    // 0.48 and a delta of 0.016, 0.496 is rendered here at t = 0.992; the next
                    // frame would reach 0.512 and goes to Step, which stops at 0.5.
                    if (elapsed < record.duration) {
                        record.elapsed = elapsed;
                        const float t = static_cast<float>(elapsed) * record.inverseDuration;
                        record.setter(
                            LerpValue(record, EaseValueInline(record.ease, t, record.easeParameter), 0));
                        continue;
                    }
                }
                Step(index, delta);
            }
        } catch (...) {
            // Only the plain path's setter gets here; Step catches its own.
            Log::Exception(DescribeCurrentException());
            // If the setter killed its own tween before throwing, the slot is marked Free and this
            // does nothing. It cannot hold another tween yet, because releases wait for the end of
            // the pass.
            KillIndex(index, true);
            ++index;
        }
    }
    _inPass = false;
    // From the next pass on, these tweens are stepped like the others. Clearing the bit on one
    // that was killed meanwhile changes nothing.
    for (const uint32_t index : _fresh) _records[index].flags &= static_cast<uint16_t>(~TweenFlag::Fresh);
    _fresh.clear();
}

// Moves one top-level tween by a frame and catches whatever its setter, getter or OnUpdate throws:
// the exception is logged and that tween killed, while the pass goes on.
void TweenSystem::Step(uint32_t index, float delta) {
    TweenRecord& record = _records[index];
    const uint32_t generation = record.generation;
    // Set even while the delay still runs. From here on a sequence can no longer be built, nor can
    // this tween join one.
    record.flags |= TweenFlag::Moved;
    if (TargetGone(record)) {
        // A tween whose target is gone ends with OnKill but without OnComplete, and its setter is
        // not called again.
        KillIndex(index, true);
        return;
    }
    double step = delta;
    if (record.delay > 0.0f) {
        record.delay -= delta;
        if (record.delay > 0.0f) return;
        // The part of the frame left after the delay counts as play time. A delay of 0.01 with a
        // delta of 0.016 leaves -0.006, so the tween starts 0.006 seconds in.
        step = -record.delay;
        record.delay = 0.0f;
        RefreshPlain(record);
    }
    try {
        if ((record.flags & TweenFlag::Started) == 0 && !Startup(index, generation)) return;
        // Looked up again because the getter run by Startup may have created tweens and moved the
        // records.
        TweenRecord& started = _records[index];
        started.elapsed += step;
        const double total = TotalSeconds(started);
        // Clamping to the total makes the last frame show the exact end value. A zero-length tween
        // has a total of 0 and finishes on its first step; an endless one has an infinite total
        // and never gets here.
        if (started.elapsed >= total) {
            started.elapsed = total;
            Finish(index, generation);
            return;
        }
        // Read before rendering, because the setter can leave `started` stale.
        const bool hasOnUpdate = (started.flags & TweenFlag::HasOnUpdate) != 0;
        if (!Render(index, generation, started.elapsed)) return;
        if (hasOnUpdate) CallRepeating(index, generation, &TweenExtras::onUpdate);
    } catch (...) {
        Log::Exception(DescribeCurrentException());
        // The code that threw may have killed the tween first, in which case the generation no
        // longer matches.
        if (Alive(index, generation)) KillIndex(index, true);
    }
}

// Reads the start value and settles the end value and duration, once per tween. Returns false if
// the getter killed the tween.
bool TweenSystem::Startup(uint32_t index, uint32_t generation) {
    // Set before the getter runs, so a getter that completes its own tween does not enter the
    // start-up a second time.
    _records[index].flags |= TweenFlag::Started;
    if (IsValueKind(_records[index].kind) && _extras[index].getter) {
        const TweenValue start = _extras[index].getter();
        if (!Alive(index, generation)) return false;
        _records[index].from = start;
    }
    TweenRecord& record = _records[index];
    if (record.motion == TweenMotion::Lerp) {
        // The end value must be made absolute before the distance is measured. Starting at 2 with
        // a relative 3, the end becomes 5 and the distance 3; at a speed of 1.5 that gives a
        // duration of 2 seconds. A speed of 0 gives duration 0, so the tween ends at once.
        if ((record.flags & TweenFlag::Relative) != 0) MakeRelative(record);
        if ((record.flags & TweenFlag::SpeedBased) != 0) {
            const float speed = record.duration;
            record.duration = speed > 0.0f ? static_cast<float>(Distance(record) / speed) : 0.0f;
        }
    }
    // Cleared for punches and shakes too; they have no distance to cover, so their duration stays
    // as given.
    record.flags &= static_cast<uint16_t>(~TweenFlag::SpeedBased);
    // Started, the delay and the final duration all bear on whether the frame pass may take its
    // short path.
    RefreshPlain(record);
    return true;
}

// Shows the state at `played` seconds and returns false once the tween has died. Callback tweens
// have nothing to show; their call is made by Finish or, when nested, by RenderChild.
bool TweenSystem::Render(uint32_t index, uint32_t generation, double played) {
    switch (_records[index].kind) {
        case TweenKind::Sequence:
            return MoveSequence(index, generation, played);
        case TweenKind::Callback:
            return true;
        default:
            return RenderValue(index, generation, played);
    }
}

bool TweenSystem::RenderValue(uint32_t index, uint32_t generation, double played) {
    const TweenRecord& record = _records[index];
    const CyclePosition position = PositionAt(record, played);
    const float eased = EasedAt(record, position);
    TweenValue value;
    switch (record.motion) {
        case TweenMotion::Lerp:
            value = LerpValue(record, eased, position.loop);
            break;
        case TweenMotion::Punch:
            value = PunchedValue(record, _extras[index], eased);
            break;
        case TweenMotion::Shake:
            value = ShakenValue(record, _extras[index], eased);
            break;
    }
    // The setter may create tweens, so `record` must not be used after this call; index and
    // generation remain valid for the check.
    record.setter(value);
    return Alive(index, generation);
}

// Ends a tween in a fixed order: last value, OnUpdate, the delayed call, OnComplete, then the kill
// with OnKill. Each step may kill the tween, which cuts the rest short. It returns false on every
// path because the tween is gone afterwards.
bool TweenSystem::Finish(uint32_t index, uint32_t generation) {
    if (!Render(index, generation, _records[index].elapsed)) return false;
    if ((_records[index].flags & TweenFlag::HasOnUpdate) != 0 &&
        !CallRepeating(index, generation, &TweenExtras::onUpdate))
        return false;
    if (_records[index].kind == TweenKind::Callback) {
        _records[index].setter(TweenValue{});
        if (!Alive(index, generation)) return false;
    }
    CallOnce(index, &TweenExtras::onComplete);
    if (!Alive(index, generation)) return false;
    KillIndex(index, true);
    return false;
}

// Jumps to the end from any state. A tween that has not started is started first, since its end
// value and duration may depend on the start value.
void TweenSystem::CompleteIndex(uint32_t index, uint32_t generation) {
    if (TargetGone(_records[index])) {
        KillIndex(index, true);
        return;
    }
    try {
        if ((_records[index].flags & TweenFlag::Started) == 0 && !Startup(index, generation)) return;
        TweenRecord& record = _records[index];
        record.delay = 0.0f;
        record.flags |= TweenFlag::Moved;
        double total = TotalSeconds(record);
        // An endless tween ends with the loop it is in. With loops of 2 seconds and 5 seconds
        // played, floor(2.5) + 1 = 3 loops, so it stops at 6 seconds.
        if (std::isinf(total)) total = (std::floor(record.elapsed / record.duration) + 1.0) * record.duration;
        record.elapsed = total;
        Finish(index, generation);
    } catch (...) {
        Log::Exception(DescribeCurrentException());
        if (Alive(index, generation)) KillIndex(index, true);
    }
}

// The callback is moved out while it runs, so it may replace itself or kill its tween; it goes back
// unless the tween died or got a new one. Exceptions go to the caller.
bool TweenSystem::CallRepeating(uint32_t index, uint32_t generation, TweenCallback TweenExtras::*member) {
    TweenCallback callback = std::move(_extras[index].*member);
    if (!callback) return true;
    callback();
    if (!Alive(index, generation)) return false;
    // Looked up afresh, as the callback may have grown the array.
    TweenCallback& slot = _extras[index].*member;
    if (!slot) slot = std::move(callback);
    return true;
}

// One-shot callbacks log their exceptions: the tween's end goes on regardless.
void TweenSystem::CallOnce(uint32_t index, TweenCallback TweenExtras::*member) {
    TweenCallback callback = std::move(_extras[index].*member);
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        Log::Exception(DescribeCurrentException());
    }
}

// The callback is put back after the call because a looping sequence passes the same item again in
// later cycles.
void TweenSystem::CallItem(uint32_t sequence, uint32_t generation, uint32_t item) {
    TweenCallback callback = std::move(_items[item].callback);
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        Log::Exception(DescribeCurrentException());
    }
    // Items are freed only with their (deferred) sequence, so `item` is still this sequence's.
    if (Alive(sequence, generation) && !_items[item].callback) _items[item].callback = std::move(callback);
}

// Turns played time into a cycle and an eased timeline position, then walks there through each
// cycle in between, so a long frame skips no callback. With a looping linear timeline of 2 seconds
// at 1.5, moving to 4.5 seconds plays 1.5 to 2, then a whole cycle, then the third cycle up to
// 0.5.
bool TweenSystem::MoveSequence(uint32_t index, uint32_t generation, double played) {
    const TweenRecord& record = _records[index];
    const double length = record.duration;
    const CyclePosition position = PositionAt(record, played);
    const double target = length <= 0.0 ? 0.0 : length * EasedAt(record, position);
    // An earlier cycle can be asked for when a yoyo parent plays this sequence backward. The
    // cycles are then replayed from the first one.
    if (position.loop < _extras[index].cycle && !Rewind(index, generation)) return false;
    while (_extras[index].cycle < position.loop) {
        const int64_t cycle = _extras[index].cycle;
        const double end = IsForward(_records[index], cycle) ? length : 0.0;
        if (!MoveWithinCycle(index, generation, _extras[index].playhead, end)) return false;
        // A yoyo turns round where it stands, so the playhead stays. The other loop types put the
        // nested tweens back and begin again.
        if (_records[index].loopType == LoopType::Yoyo) {
            _extras[index].playhead = end;
        } else if (!Rewind(index, generation)) {
            return false;
        }
        // Taken from the local copy, because Rewind resets the stored counter to 0.
        _extras[index].cycle = cycle + 1;
    }
    if (!MoveWithinCycle(index, generation, _extras[index].playhead, target)) return false;
    _extras[index].playhead = target;
    return true;
}

// Forward: items in start order, so a tween that ended hands its value to the next. Backward (a
// yoyo's return): the reverse. Callbacks fire as the playhead passes them; the playhead is moved to
// each callback first, so a callback that moves the sequence itself does not fire again.
bool TweenSystem::MoveWithinCycle(uint32_t index, uint32_t generation, double from, double to) {
    const bool forward = to >= from;
    uint32_t item = forward ? _extras[index].firstItem : _extras[index].lastItem;
    while (item != kNoTweenSlot) {
        // Everything needed is copied out now, including the following item: the calls below can
        // add items and leave `entry` stale.
        const SequenceItem& entry = _items[item];
        const double start = entry.start;
        const double end = start + entry.length;
        const uint32_t child = entry.childIndex;
        const uint32_t childGeneration = entry.childGeneration;
        const uint32_t following = forward ? entry.next : entry.previous;
        // Items are in start order, so none further on has been reached. Going backward there is
        // no such exit, since an item with an early start may be long enough to be still affected.
        if (forward && start > to) break;
        if (child == kNoTweenSlot) {
            // The position moved from is excluded and the one moved to included, so a callback
            // fires once per crossing. One at 1.0 fires on 0.9 to 1.0 but not on 1.0 to 1.1, and
            // one at the very end fires once when a yoyo turns there.
            const bool passed = forward ? (from < start && start <= to) : (to <= start && start < from);
            if (passed) {
                _extras[index].playhead = start;
                CallItem(index, generation, item);
                if (!Alive(index, generation)) return false;
            }
        } else {
            const bool atEnd = (_records[child].flags & TweenFlag::AtEnd) != 0;
            // Forward, a child is rendered until it has reached its end, even if the playhead
            // jumped past it in one frame. Backward, it is rendered if the playhead had reached
            // its start, unless it is at its end and the new position is still beyond that.
            const bool touched = forward ? (!atEnd || from < end) : (from >= start && !(to >= end && atEnd));
            if (touched && !RenderChild(index, generation, child, childGeneration, to - start)) return false;
        }
        item = following;
    }
    return true;
}

bool TweenSystem::RenderChild(uint32_t sequence, uint32_t generation, uint32_t child,
                              uint32_t childGeneration, double local) {
    // The result tells whether the sequence lives on, not the child: a dead child is skipped and
    // the others keep playing.
    if (!Alive(child, childGeneration)) return Alive(sequence, generation);
    const TweenRecord& record = _records[child];
    if (TargetGone(record)) return true;
    // The delay is subtracted rather than counted down, so it applies again in each cycle. A child
    // starting at 2 with a delay of 0.5 has played 0.25 seconds when the playhead is at 2.75.
    double played = local - record.delay;
    if (played < 0.0) {
        // Before its delay is over a child has not read its start value, so it later picks up what
        // earlier items left behind. A child already started is being played backward and shows
        // its start.
        if ((record.flags & TweenFlag::Started) == 0) return true;
        played = 0.0;
    }
    const double total = TotalSeconds(record);
    played = std::min(played, total);
    if ((record.flags & TweenFlag::Started) == 0 && !Startup(child, childGeneration))
        return Alive(sequence, generation);
    _records[child].elapsed = played;
    if (!Render(child, childGeneration, played) || !Alive(sequence, generation))
        return Alive(sequence, generation);
    if ((_records[child].flags & TweenFlag::HasOnUpdate) != 0 &&
        (!CallRepeating(child, childGeneration, &TweenExtras::onUpdate) || !Alive(sequence, generation)))
        return Alive(sequence, generation);
    TweenRecord& after = _records[child];
    // Leaving the end clears the mark, so reaching it again fires OnComplete again; while the mark
    // stays set, further renders at the end do not.
    if (played < total) {
        after.flags &= static_cast<uint16_t>(~TweenFlag::AtEnd);
        return true;
    }
    if ((after.flags & TweenFlag::AtEnd) != 0) return true;
    after.flags |= TweenFlag::AtEnd;
    if (after.kind == TweenKind::Callback) {
        after.setter(TweenValue{});
        if (!Alive(sequence, generation) || !Alive(child, childGeneration))
            return Alive(sequence, generation);
    }
    // Uses the repeating call, because the callback is needed again in the sequence's next cycle.
    CallRepeating(child, childGeneration, &TweenExtras::onComplete);
    return Alive(sequence, generation);
}

// Puts every started nested tween back to its start, latest first so the earliest start value wins
// where two share a property.
bool TweenSystem::Rewind(uint32_t index, uint32_t generation) {
    // Started stays set on the nested tweens, so later cycles reuse the start values read the
    // first time.
    uint32_t item = _extras[index].lastItem;
    while (item != kNoTweenSlot) {
        const uint32_t child = _items[item].childIndex;
        const uint32_t childGeneration = _items[item].childGeneration;
        const uint32_t previous = _items[item].previous;
        if (child != kNoTweenSlot && Alive(child, childGeneration) &&
            (_records[child].flags & TweenFlag::Started) != 0 && !TargetGone(_records[child])) {
            TweenRecord& record = _records[child];
            record.flags &= static_cast<uint16_t>(~TweenFlag::AtEnd);
            record.elapsed = 0.0;
            const bool alive = record.kind == TweenKind::Sequence ? Rewind(child, childGeneration)
                                                                  : Render(child, childGeneration, 0.0);
            if (!alive || !Alive(index, generation)) return Alive(index, generation);
        }
        item = previous;
    }
    _extras[index].cycle = 0;
    // Just before zero rather than at zero; otherwise a callback placed at 0 would not count as
    // passed when the next cycle begins.
    _extras[index].playhead = kBeforeStart;
    return true;
}

void TweenSystem::KillIndex(uint32_t index, bool runOnKill) {
    TweenRecord& record = _records[index];
    if ((record.flags & TweenFlag::Free) != 0) return;
    // Moving the generation on first makes all handles stale before OnKill runs, so a callback
    // that kills the same tween again has no effect. The wrap goes to 1 because 0 marks an empty
    // handle.
    record.generation = record.generation == UINT32_MAX ? 1 : record.generation + 1;
    record.flags = TweenFlag::Free;
    --_liveCount;
    if (record.kind == TweenKind::Sequence) {
        // Nested tweens die with their sequence, and their OnKill runs before its own. The item
        // list is still intact here, as Release unlinks it later.
        for (uint32_t item = _extras[index].firstItem; item != kNoTweenSlot; item = _items[item].next) {
            const uint32_t child = _items[item].childIndex;
            if (child != kNoTweenSlot && Alive(child, _items[item].childGeneration))
                KillIndex(child, runOnKill);
        }
    }
    if (runOnKill) CallOnce(index, &TweenExtras::onKill);
    _pendingRelease.push_back(index);
    if (_depth == 0) FlushReleases();
}

void TweenSystem::FlushReleases() {
    // Destroying captures can kill more tweens. The raised depth makes those kills just join the
    // pending list, which this loop empties, instead of starting a flush inside a flush.
    ++_depth;
    while (!_pendingRelease.empty()) {
        const uint32_t index = _pendingRelease.back();
        _pendingRelease.pop_back();
        Release(index);
    }
    --_depth;
}

// Callables are moved out before they are destroyed: their captures' destructors may start tweens.
void TweenSystem::Release(uint32_t index) {
    TweenSetter setter = std::move(_records[index].setter);
    TweenExtras& extras = _extras[index];
    TweenGetter getter = std::move(extras.getter);
    TweenCallback onUpdate = std::move(extras.onUpdate);
    TweenCallback onComplete = std::move(extras.onComplete);
    TweenCallback onKill = std::move(extras.onKill);
    uint32_t item = extras.firstItem;
    extras.firstItem = kNoTweenSlot;
    extras.lastItem = kNoTweenSlot;
    extras.lastInsert = 0.0f;
    extras.cycle = 0;
    extras.playhead = kBeforeStart;
    extras.owner = kNoTweenSlot;
    extras.idKind = TweenIdKind::None;
    extras.textId.clear();
    // The slot is offered only after its fields are reset, because a capture destroyed at the end
    // of this function may start a tween that takes it straight away.
    _freeSlots.push_back(index);
    while (item != kNoTweenSlot) {
        SequenceItem& entry = _items[item];
        // Read before the entry is reset. Each callback is destroyed at the end of its round, when
        // its captures may already claim the item just freed.
        const uint32_t next = entry.next;
        TweenCallback callback = std::move(entry.callback);
        entry = SequenceItem{};
        _freeItems.push_back(item);
        item = next;
    }
}

// Guards the building calls: a dead handle or another kind of tween gives null silently, a
// sequence that has been stepped gives null and an error.
TweenRecord* TweenSystem::FindSequence(Sequence sequence, const char* action) {
    TweenRecord* record = Find(sequence);
    if (record == nullptr || record->kind != TweenKind::Sequence) return nullptr;
    if ((record->flags & TweenFlag::Moved) != 0) {
        Log::Error(Log::Format(
            "Tween: cannot {0} a sequence that has already started; build it before it runs", action));
        return nullptr;
    }
    return record;
}

// Reused entries were reset by Release, so both paths hand out a default item. Growing the array
// can move items, so callers keep the index, not a reference.
uint32_t TweenSystem::NewItem() {
    if (!_freeItems.empty()) {
        const uint32_t item = _freeItems.back();
        _freeItems.pop_back();
        return item;
    }
    _items.emplace_back();
    return static_cast<uint32_t>(_items.size() - 1);
}

// Keeps the list in start order; an item goes after those that start at the same time.
void TweenSystem::LinkItem(uint32_t sequence, uint32_t item) {
    TweenExtras& extras = _extras[sequence];
    // The search runs back from the end and stops at an equal start. With starts 0, 1, 1, 2, a new
    // item at 1 lands after the second 1.
    uint32_t after = extras.lastItem;
    while (after != kNoTweenSlot && _items[after].start > _items[item].start) after = _items[after].previous;
    SequenceItem& entry = _items[item];
    entry.previous = after;
    entry.next = after == kNoTweenSlot ? extras.firstItem : _items[after].next;
    if (entry.next != kNoTweenSlot) {
        _items[entry.next].previous = item;
    } else {
        extras.lastItem = item;
    }
    if (after != kNoTweenSlot) {
        _items[after].next = item;
    } else {
        extras.firstItem = item;
    }
}

void TweenSystem::Insert(Sequence sequence, float atSeconds, Tween tween) {
    if (FindSequence(sequence, "add to") == nullptr) return;
    TweenRecord* child = Find(tween);
    if (child == nullptr) return;
    if ((child->flags & (TweenFlag::Nested | TweenFlag::Moved)) != 0) {
        Log::Error(
            "Tween: only a tween that has not started and is in no other sequence can join a sequence");
        return;
    }
    // Climbs from the sequence through its owners, which catches a tween inserted into itself and
    // one inserted into its own descendant. Such a ring would make rendering and killing recurse
    // without end.
    for (uint32_t up = sequence.Index(); up != kNoTweenSlot; up = _extras[up].owner) {
        if (up == tween.Index()) {
            Log::Error("Tween: a sequence cannot contain itself");
            return;
        }
    }
    if (child->loops < 0) {
        Log::Warning("Tween: an endless tween inside a sequence plays one loop");
        child->loops = 1;
    }
    if ((child->flags & TweenFlag::SpeedBased) != 0) {
        Log::Warning(
            "Tween: a tween inside a sequence cannot be speed-based; its speed is taken as its duration");
        // Left set, Startup would replace the duration with distance over speed after the item's
        // length has been fixed.
        child->flags &= static_cast<uint16_t>(~TweenFlag::SpeedBased);
    }
    child->flags |= TweenFlag::Nested;
    _extras[tween.Index()].owner = sequence.Index();
    const float start = std::max(atSeconds, 0.0f);
    // A delay of 0.5 and two loops of 1 second give a length of 2.5; inserted at 1, the sequence
    // lasts at least 3.5 seconds. An insert never shortens it.
    const float length = child->delay + static_cast<float>(TotalSeconds(*child));
    const uint32_t item = NewItem();
    _items[item].childIndex = tween.Index();
    _items[item].childGeneration = tween.Generation();
    _items[item].start = start;
    _items[item].length = length;
    LinkItem(sequence.Index(), item);
    TweenRecord& record = _records[sequence.Index()];
    record.duration = std::max(record.duration, start + length);
    _extras[sequence.Index()].lastInsert = start;
}

// Leaves the last insert position alone, so that still refers to the last tween added.
void TweenSystem::InsertCallback(Sequence sequence, float atSeconds, TweenCallback callback) {
    if (FindSequence(sequence, "add a callback to") == nullptr) return;
    const float at = std::max(atSeconds, 0.0f);
    const uint32_t item = NewItem();
    _items[item].callback = std::move(callback);
    _items[item].start = at;
    LinkItem(sequence.Index(), item);
    TweenRecord& record = _records[sequence.Index()];
    record.duration = std::max(record.duration, at);
}

void TweenSystem::AppendInterval(Sequence sequence, float seconds) {
    TweenRecord* record = FindSequence(sequence, "add an interval to");
    // A gap is no item, just a longer duration; a negative one counts as zero.
    if (record != nullptr) record->duration += std::max(seconds, 0.0f);
}

void TweenSystem::PrependInterval(Sequence sequence, float seconds) {
    TweenRecord* record = FindSequence(sequence, "add an interval to");
    if (record == nullptr || seconds <= 0.0f) return;
    record->duration += seconds;
    TweenExtras& extras = _extras[sequence.Index()];
    extras.lastInsert += seconds;
    // Shifting every start by the same amount keeps the order, so nothing is linked anew. With an
    // interval of 0.5, items at 0 and 1 move to 0.5 and 1.5.
    for (uint32_t item = extras.firstItem; item != kNoTweenSlot; item = _items[item].next)
        _items[item].start += seconds;
}

float TweenSystem::LastInsert(Sequence sequence) const {
    const TweenRecord* record = Find(sequence);
    return record != nullptr ? _extras[sequence.Index()].lastInsert : 0.0f;
}

}  // namespace engine::internal
