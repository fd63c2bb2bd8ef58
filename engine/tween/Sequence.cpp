/*
 * Builds a timeline by turning each chained call into a start time and passing it to the shared
 * TweenSystem, which keeps the timeline. A Sequence holds just an index and a generation, so
 * copies edit the same one. Append and Join take their times from what was added before, so call
 * order matters.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/internal/TweenSystem.h"

namespace engine {

using internal::TweenMotion;
using internal::TweenSystem;

Sequence Sequence::Create() {
    const Tween tween = TweenSystem::Instance().Create(TweenKind::Sequence, TweenMotion::Lerp, 0.0f);
    return Sequence(tween.Index(), tween.Generation());
}

Sequence& Sequence::Append(Tween tween) {
    TweenSystem::Instance().Insert(*this, Duration(), tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // After an Append that landed at 2 seconds, the joined tween starts at 2 as well.
    TweenSystem::Instance().Insert(*this, TweenSystem::Instance().LastInsert(*this), tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    TweenSystem::Instance().Insert(*this, atSeconds, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenSystem::Instance().AppendInterval(*this, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenSystem::Instance().PrependInterval(*this, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    // The end is read now, so tweens appended later do not push this callback back.
    TweenSystem::Instance().InsertCallback(*this, Duration(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    TweenSystem::Instance().InsertCallback(*this, atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
