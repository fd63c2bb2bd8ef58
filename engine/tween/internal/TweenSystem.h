#pragma once

#include "engine/runtime/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/internal/SequenceItem.h"
#include "engine/tween/internal/TweenRecord.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}  // namespace engine

namespace engine::internal {

// Owns every tween: pooled records (a free list of slots, no allocation per start once warmed up)
// and the per-frame pass, registered with the frame loop in its Tweens phase when the first tween
// starts and again after each FrameLoop::Shutdown (which drops every tween). Engine internal: use
// Tween and Sequence.
//
// Re-entrancy: user code (setters, getters, callbacks) may start, kill or complete any tween. A
// killed tween's handle goes stale at once, but its slot is only freed once no user code is running
// (slots are never reused under a running callback), and a tween started during the frame pass
// waits for the next pass.
class TweenSystem {
public:
    static TweenSystem& Instance();

    // A new record of `kind`, its handle; registers the frame pass when needed.
    Tween Create(TweenKind kind, TweenMotion motion, float duration);
    // The live record of `tween`, or null. Valid until the next tween is created.
    TweenRecord* Find(Tween tween);
    const TweenRecord* Find(Tween tween) const;
    // The extras of a live record's slot.
    TweenExtras& Extras(uint32_t index) { return _extras[index]; }

    void Pause(Tween tween, bool paused);
    void Kill(Tween tween, bool complete);
    void Complete(Tween tween);
    bool IsPlaying(Tween tween) const;
    int CompletedLoops(Tween tween) const;

    // Kills every top-level tween matching; returns how many.
    int KillWithId(std::string_view textId, bool complete);
    int KillWithId(int numberId, bool complete);
    int KillWithTarget(ObjectId target, bool complete);
    int KillAll(bool complete);
    int ActiveCount() const { return _liveCount; }
    void Reserve(int count);

    // Sequence building; errors are logged and leave the sequence as it was.
    void Insert(Sequence sequence, float atSeconds, Tween tween);
    void InsertCallback(Sequence sequence, float atSeconds, TweenCallback callback);
    void AppendInterval(Sequence sequence, float seconds);
    void PrependInterval(Sequence sequence, float seconds);
    float LastInsert(Sequence sequence) const;

    // A seed for a new shake (Random's "tween" stream).
    uint32_t NextShakeSeed() { return _shakeSeeds.NextUInt32(); }

    // The frame pass: moves every running top-level tween by this frame's delta.
    void Update();

private:
    // Counts nested user-code calls; freeing slots waits until the outermost ends.
    class UserScope {
    public:
        explicit UserScope(TweenSystem& system) : _system(system) { ++_system._depth; }
        ~UserScope();
        UserScope(const UserScope&) = delete;
        UserScope& operator=(const UserScope&) = delete;

    private:
        TweenSystem& _system;
    };

    TweenSystem() = default;
    void EnsureRegistered();
    void OnUnregistered();

    bool Alive(uint32_t index, uint32_t generation) const { return _records[index].generation == generation; }
    void Step(uint32_t index, float delta);
    bool Startup(uint32_t index, uint32_t generation);
    bool Render(uint32_t index, uint32_t generation, double played);
    bool RenderValue(uint32_t index, uint32_t generation, double played);
    bool Finish(uint32_t index, uint32_t generation);
    void CompleteIndex(uint32_t index, uint32_t generation);
    bool CallRepeating(uint32_t index, uint32_t generation, TweenCallback TweenExtras::*member);
    void CallOnce(uint32_t index, TweenCallback TweenExtras::*member);

    bool MoveSequence(uint32_t index, uint32_t generation, double played);
    bool MoveWithinCycle(uint32_t index, uint32_t generation, double from, double to);
    bool RenderChild(uint32_t sequence, uint32_t generation, uint32_t child, uint32_t childGeneration,
                     double local);
    void CallItem(uint32_t sequence, uint32_t generation, uint32_t item);
    bool Rewind(uint32_t index, uint32_t generation);

    void KillIndex(uint32_t index, bool runOnKill);
    void Release(uint32_t index);
    void FlushReleases();
    template <class Match>
    int KillMatching(Match match, bool complete);

    TweenRecord* FindSequence(Sequence sequence, const char* action);
    uint32_t NewItem();
    void LinkItem(uint32_t sequence, uint32_t item);

    std::vector<TweenRecord> _records;
    std::vector<TweenExtras> _extras;
    std::vector<uint32_t> _freeSlots;
    std::vector<uint32_t> _pendingRelease;
    std::vector<uint32_t> _fresh;
    std::vector<Tween> _scratch;
    std::vector<SequenceItem> _items;
    std::vector<uint32_t> _freeItems;
    Random::Stream _shakeSeeds;
    int _liveCount = 0;
    int _depth = 0;
    bool _inPass = false;
    bool _registered = false;
};

}  // namespace engine::internal
