/*
 * Implements the tween handle as a thin front for the one TweenSystem, where the state lives. The
 * Start functions create a record, fill in its values and setter, and put the getter and shake
 * data in the Extras at the same index. Settings look the handle up with Find and do nothing when
 * it gives null, so they can be chained on a finished tween. Control and bulk calls are passed on
 * to the system.
 */
#include "engine/tween/Tween.h"

#include "engine/runtime/Object.h"
#include "engine/tween/internal/TweenSystem.h"

#include <algorithm>

namespace engine {

using internal::TweenExtras;
using internal::TweenIdKind;
using internal::TweenMotion;
using internal::TweenRecord;
using internal::TweenSystem;
namespace TweenFlag = internal::TweenFlag;

namespace {

TweenSystem& System() {
    return TweenSystem::Instance();
}

}  // namespace

Tween Tween::Start(TweenKind kind, TweenGetter getter, TweenSetter setter, TweenValue end, float duration) {
    const Tween tween = System().Create(kind, TweenMotion::Lerp, duration);
    TweenRecord& record = *System().Find(tween);
    // The start value is not filled in here; the getter stored below supplies it when the tween
    // first moves.
    record.to = end;
    record.setter = std::move(setter);
    System().Extras(tween.Index()).getter = std::move(getter);
    return tween;
}

Tween Tween::StartNumber(double from, double to, float duration, TweenSetter onValue) {
    const Tween tween = System().Create(TweenKind::Number, TweenMotion::Lerp, duration);
    TweenRecord& record = *System().Find(tween);
    // There is no getter for a counted number, so the start value has to be written now.
    record.from.number = from;
    record.to.number = to;
    record.setter = std::move(onValue);
    return tween;
}

Tween Tween::StartCall(float seconds, TweenSetter call, bool unscaled) {
    // A delayed call is a tween whose duration is the wait and whose setter is the call itself.
    const Tween tween = System().Create(TweenKind::Callback, TweenMotion::Lerp, seconds);
    TweenRecord& record = *System().Find(tween);
    record.setter = std::move(call);
    if (unscaled) record.flags |= TweenFlag::Unscaled;
    return tween;
}

Tween Tween::StartShaking(TweenKind kind, TweenGetter getter, TweenSetter setter, TweenValue strength,
                          float duration, int vibrato, float shape, bool fadeOut, bool punch) {
    const Tween tween = System().Create(kind, punch ? TweenMotion::Punch : TweenMotion::Shake, duration);
    TweenRecord& record = *System().Find(tween);
    // For punches and shakes this field carries the strength, not an end value. Likewise `shape`
    // below is the elasticity of a punch but the randomness of a shake.
    record.to = strength;
    record.setter = std::move(setter);
    TweenExtras& extras = System().Extras(tween.Index());
    extras.getter = std::move(getter);
    extras.vibrato = vibrato;
    extras.shape = shape;
    extras.fadeOut = fadeOut;
    // Only a shake draws a seed, so adding a punch does not change the seeds that later shakes
    // get.
    extras.seed = punch ? 0 : System().NextShakeSeed();
    return tween;
}

Tween& Tween::SetEase(Ease ease) {
    // Also replaces a parameter set earlier with the default for this ease.
    return SetEase(ease, DefaultEaseParameter(ease));
}

Tween& Tween::SetEase(Ease ease, float parameter) {
    if (TweenRecord* record = System().Find(*this)) {
        record->ease = ease;
        record->easeParameter = parameter;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* record = System().Find(*this)) {
        // -5 is stored as -1 (endless), 0 becomes 1, and 3 stays 3.
        record->loops = loops < 0 ? -1 : std::max(loops, 1);
        record->loopType = type;
        // Comes after the fields are written, so it works from the new values; SetDelay, SetTarget
        // and OnUpdate do the same.
        RefreshPlain(*record);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* record = System().Find(*this)) {
        record->delay = std::max(seconds, 0.0f);
        RefreshPlain(*record);
    }
    return *this;
}

Tween& Tween::SetId(std::string_view id) {
    // Extras are found by index alone, and pooled slots are told apart by generation. Without this
    // check an old handle could rename a newer tween in the same slot.
    if (System().Find(*this) != nullptr) {
        TweenExtras& extras = System().Extras(_index);
        extras.idKind = TweenIdKind::Text;
        extras.textId.assign(id);
    }
    return *this;
}

Tween& Tween::SetId(int id) {
    if (System().Find(*this) != nullptr) {
        TweenExtras& extras = System().Extras(_index);
        // The kind decides which id counts, so the last SetId wins even though an earlier text
        // stays stored.
        extras.idKind = TweenIdKind::Number;
        extras.numberId = id;
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenRecord* record = System().Find(*this)) {
        // Keeps the object's id instead of its pointer; KillTarget converts its argument the same
        // way so the two can match.
        record->target = IdOf(target);
        RefreshPlain(*record);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenRecord* record = System().Find(*this)) {
        if (unscaled) {
            record->flags |= TweenFlag::Unscaled;
        } else {
            record->flags &= static_cast<uint16_t>(~TweenFlag::Unscaled);
        }
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    TweenRecord* record = System().Find(*this);
    // Refused once started, because the duration is worked out from the distance at that point: 10
    // units at speed 5 take 2 seconds. Punches, shakes, sequences and delayed calls have no
    // start-to-end distance to divide.
    if (record == nullptr || (record->flags & TweenFlag::Started) != 0 ||
        record->motion != TweenMotion::Lerp || record->kind == TweenKind::Sequence ||
        record->kind == TweenKind::Callback)
        return *this;
    if (speedBased) {
        record->flags |= TweenFlag::SpeedBased;
    } else {
        record->flags &= static_cast<uint16_t>(~TweenFlag::SpeedBased);
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenRecord* record = System().Find(*this);
    if (record == nullptr || (record->flags & TweenFlag::Started) != 0) return *this;
    if (relative) {
        record->flags |= TweenFlag::Relative;
    } else {
        record->flags &= static_cast<uint16_t>(~TweenFlag::Relative);
    }
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    if (TweenRecord* record = System().Find(*this)) {
        // An empty callback clears the flag and so removes the hook. The test must come before the
        // std::move below, which may leave `callback` empty.
        if (callback) {
            record->flags |= TweenFlag::HasOnUpdate;
        } else {
            record->flags &= static_cast<uint16_t>(~TweenFlag::HasOnUpdate);
        }
        RefreshPlain(*record);
        System().Extras(_index).onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (System().Find(*this) != nullptr) System().Extras(_index).onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
    if (System().Find(*this) != nullptr) System().Extras(_index).onKill = std::move(callback);
    return *this;
}

void Tween::Pause() {
    System().Pause(*this, true);
}

void Tween::Play() {
    System().Pause(*this, false);
}

void Tween::Kill(bool complete) {
    System().Kill(*this, complete);
}

void Tween::Complete() {
    System().Complete(*this);
}

bool Tween::IsActive() const {
    return System().Find(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    return System().IsPlaying(*this);
}

float Tween::Duration() const {
    const TweenRecord* record = System().Find(*this);
    // While the flag is set, the duration field holds units per second, which must not be reported
    // as seconds.
    if (record == nullptr || (record->flags & TweenFlag::SpeedBased) != 0) return 0.0f;
    return record->duration;
}

float Tween::Elapsed() const {
    const TweenRecord* record = System().Find(*this);
    return record != nullptr ? static_cast<float>(record->elapsed) : 0.0f;
}

int Tween::CompletedLoops() const {
    return System().CompletedLoops(*this);
}

WaitUntil Tween::WaitForCompletion() const {
    // Captures a copy of the handle, so the wait does not depend on this Tween object staying
    // alive. A killed tween ends the wait just as a completed one does, and an empty handle meets
    // the condition at the first check.
    return WaitUntil([tween = *this] { return !tween.IsActive(); });
}

int Tween::Kill(std::string_view id, bool complete) {
    return System().KillWithId(id, complete);
}

int Tween::Kill(int id, bool complete) {
    return System().KillWithId(id, complete);
}

int Tween::KillTarget(const Object* target, bool complete) {
    return System().KillWithTarget(IdOf(target), complete);
}

int Tween::KillAll(bool complete) {
    return System().KillAll(complete);
}

int Tween::ActiveCount() {
    return System().ActiveCount();
}

void Tween::Reserve(int count) {
    System().Reserve(count);
}

}  // namespace engine
