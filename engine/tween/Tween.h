#pragma once

#include "engine/runtime/Math.h"
#include "engine/runtime/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace internal {
class TweenSystem;
}  // namespace internal

class Object;

// How a tween with more than one loop starts its next loop: from the start again, back the way it
// came (a yoyo; an even count ends at the start), or from where the last loop ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

using TweenCallback = InplaceFunction<void()>;
using TweenGetter = InplaceFunction<TweenValue()>;
using TweenSetter = InplaceFunction<void(const TweenValue&)>;

// A weak handle to a tween: a pooled record's index plus its generation; zero is none. Copy freely.
// Once the tween has completed or was killed, every call on the handle does nothing and queries
// return false / 0.
//
// Tweens run in the Tweens phase of the frame, after Update and the routines, on scaled time unless
// SetUpdate(true). A tween started during a frame first moves in that frame's Tweens phase (one
// started inside a tween callback waits for the next frame). The start value is read from the getter
// when the tween first moves (after its delay), so a tween queued behind another starts where the
// other ended. On completion the end value is set exactly (the start value for a yoyo with an even
// number of loops, a Flash ease with an even number of flashes, and punch and shake). A tween with a
// target dies, without completing, once its target object is destroyed; its setter is never called
// again. Main thread only.
class Tween {
public:
    Tween() = default;

    // ---- Starting tweens ----

    // Animates the value `getter()` returns towards `end` over `duration` seconds, writing it through
    // `setter(value)` each frame. The getter and setter are any callables; ones up to 32 bytes
    // (a few captured pointers) are stored without allocating.
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, float end, float duration) {
        return Make<float>(std::move(getter), std::move(setter), end, duration);
    }
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, Vector2 end, float duration) {
        return Make<Vector2>(std::move(getter), std::move(setter), end, duration);
    }
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, Vector3 end, float duration) {
        return Make<Vector3>(std::move(getter), std::move(setter), end, duration);
    }
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, Color end, float duration) {
        return Make<Color>(std::move(getter), std::move(setter), end, duration);
    }
    // Animates only the alpha of a colour (other channels are read fresh each frame, so a colour
    // tween on the same target can run beside it).
    template <class Getter, class Setter>
    requires std::is_copy_constructible_v<Getter>
    static Tween ToAlpha(Getter getter, Setter setter, float endAlpha, float duration) {
        Getter read = getter;
        return To([g = std::move(getter)]() mutable { return static_cast<Color>(g()).a; },
                  [s = std::move(setter), read = std::move(read)](float alpha) mutable {
                      Color colour = static_cast<Color>(read());
                      colour.a = alpha;
                      s(colour);
                  },
                  endAlpha, duration);
    }
    // Counts from `from` to `to` (doubles, for large amounts) over `duration` seconds, calling
    // `onValue(double)` each frame.
    template <class OnValue>
    static Tween Number(double from, double to, float duration, OnValue onValue) {
        return StartNumber(from, to, duration,
                           [f = std::move(onValue)](const TweenValue& value) mutable { f(value.number); });
    }
    // Calls `callback()` once after `seconds` (scaled, or unscaled when `unscaled`). Kill it to cancel.
    template <class Callback>
    static Tween DelayedCall(float seconds, Callback callback, bool unscaled = false) {
        return StartCall(
            seconds, [f = std::move(callback)](const TweenValue&) mutable { f(); }, unscaled);
    }

    // Punches the value away from its start towards start + `strength` and lets it spring back:
    // `vibrato` half-swings over `duration` seconds, each smaller than the last; `elasticity` 0..1
    // is how far it swings past the start on the way back (0: never). Ends exactly at the start.
    template <class Getter, class Setter>
    static Tween Punch(Getter getter, Setter setter, Vector3 strength, float duration, int vibrato = 10,
                       float elasticity = 1.0f) {
        return MakeShaking<Vector3>(std::move(getter), std::move(setter), strength, duration, vibrato,
                                    elasticity, false, true);
    }
    template <class Getter, class Setter>
    static Tween Punch(Getter getter, Setter setter, float strength, float duration, int vibrato = 10,
                       float elasticity = 1.0f) {
        return MakeShaking<float>(std::move(getter), std::move(setter), strength, duration, vibrato,
                                  elasticity, false, true);
    }
    // Shakes the value around its start for `duration` seconds: `vibrato` direction changes per
    // second, each up to `strength` away (x and y of a vector; z stays), turning by 180 degrees give
    // or take `randomness` degrees (0..180). `fadeOut` shrinks the swings towards the end. Ends
    // exactly at the start. The same seed (Random's "tween" stream) gives the same shake.
    template <class Getter, class Setter>
    static Tween Shake(Getter getter, Setter setter, float duration, Vector3 strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true) {
        return MakeShaking<Vector3>(std::move(getter), std::move(setter), strength, duration, vibrato,
                                    randomness, fadeOut, false);
    }
    template <class Getter, class Setter>
    static Tween Shake(Getter getter, Setter setter, float duration, float strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true) {
        return MakeShaking<float>(std::move(getter), std::move(setter), strength, duration, vibrato,
                                  randomness, fadeOut, false);
    }

    // The type-free form the templates above use; engine shortcuts may call it directly.
    static Tween Start(TweenKind kind, TweenGetter getter, TweenSetter setter, TweenValue end,
                       float duration);

    // ---- Settings (chainable; on a dead handle they do nothing) ----

    // Default OutQuad (Linear for sequences). `parameter`: overshoot of the Back eases, number of
    // flashes of Flash.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float parameter);
    // `loops` plays in all; -1 (any negative) loops forever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds before the tween starts moving (and reads its start value).
    Tween& SetDelay(float seconds);
    // Names the tween for Tween::Kill(id). A text id and a number id never match each other.
    Tween& SetId(std::string_view id);
    Tween& SetId(int id);
    // Ties the tween to an object: it dies with it, and KillTarget(object) finds it.
    Tween& SetTarget(const Object* target);
    // true: runs on unscaled time, so it moves while the time scale is 0.
    Tween& SetUpdate(bool unscaled);
    // The duration given at the start becomes a speed in units per second; the duration is then
    // distance / speed, known once the tween starts moving.
    Tween& SetSpeedBased(bool speedBased = true);
    // The end value becomes an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Runs each frame the tween moves, after its value is set.
    Tween& OnUpdate(TweenCallback callback);
    // Runs once when the tween completes (not when it is killed).
    Tween& OnComplete(TweenCallback callback);
    // Runs once when the tween goes away: completed, killed, or its target destroyed.
    Tween& OnKill(TweenCallback callback);

    // ---- Control ----

    void Pause();
    // Resumes a paused tween.
    void Play();
    // Stops the tween where it is (with `complete`, jumps to the end and completes first).
    void Kill(bool complete = false);
    // Jumps to the end, sets the end value and completes (an endless tween ends its current loop).
    void Complete();

    // Running or paused, not yet completed or killed. A tween inside a sequence is driven by the
    // sequence: it is active while the sequence is, and Pause/Play/Kill/Complete on it do nothing.
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds of one loop (0 for a speed-based tween that has not started moving).
    float Duration() const;
    // Seconds played, all loops, delay excluded.
    float Elapsed() const;
    // Loops played to their end.
    int CompletedLoops() const;

    // `co_await tween` in a routine waits until the tween completes or is killed.
    WaitUntil WaitForCompletion() const;

    uint32_t Index() const { return _index; }
    uint32_t Generation() const { return _generation; }
    bool operator==(const Tween&) const = default;

    // ---- All tweens ----

    // Kill every tween with this id; returns how many. `complete` completes each first.
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
    static int Kill(int id, bool complete = false);
    // Kill every tween whose target is `target`.
    static int KillTarget(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Tweens alive, nested ones and sequences included.
    static int ActiveCount();
    // Pre-sizes the pool so the first `count` tweens allocate nothing.
    static void Reserve(int count);

protected:
    friend class internal::TweenSystem;
    Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}

private:
    template <class T, class Getter, class Setter>
    static Tween Make(Getter getter, Setter setter, T end, float duration) {
        using V = TweenValueOf<T>;
        return Start(
            V::kKind, [g = std::move(getter)]() mutable { return V::Pack(static_cast<T>(g())); },
            [s = std::move(setter)](const TweenValue& value) mutable { s(V::Unpack(value)); }, V::Pack(end),
            duration);
    }
    template <class T, class Getter, class Setter>
    static Tween MakeShaking(Getter getter, Setter setter, T strength, float duration, int vibrato,
                             float shape, bool fadeOut, bool punch) {
        using V = TweenValueOf<T>;
        return StartShaking(
            V::kKind, [g = std::move(getter)]() mutable { return V::Pack(static_cast<T>(g())); },
            [s = std::move(setter)](const TweenValue& value) mutable { s(V::Unpack(value)); },
            V::Pack(strength), duration, vibrato, shape, fadeOut, punch);
    }
    static Tween StartNumber(double from, double to, float duration, TweenSetter onValue);
    static Tween StartCall(float seconds, TweenSetter call, bool unscaled);
    static Tween StartShaking(TweenKind kind, TweenGetter getter, TweenSetter setter, TweenValue strength,
                              float duration, int vibrato, float shape, bool fadeOut, bool punch);

    uint32_t _index = 0;
    uint32_t _generation = 0;
};

// `co_await tween` inside an engine::Routine: resumes (after Update) in the first frame in which
// the tween is no longer active.
inline WaitUntil operator co_await(Tween tween) {
    return tween.WaitForCompletion();
}

}  // namespace engine
