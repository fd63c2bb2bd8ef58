/*
 * Feeds rewarded-video availability to a subclass: Start records the rest scale, lets the subclass
 * set itself up, then passes on the current state and later changes. Pulse offers subclasses a
 * scale tween that begins from that recorded rest.
 */
#include "game/screens/BaseRewardElement.h"

#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"

#include "game/services/AdsProvider.h"
#include "game/services/ServiceProvider.h"

namespace Zentrik {

void BaseRewardElement::Start() {
    // Read before OnCreated and the first availability call, since either may start a pulse that
    // changes the scale.
    _startScale = GetTransform()->LocalScale();
    OnCreated();
    Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads();
    if (ads == nullptr) return;
    OnAvailabilityChanged(ads->RVAvailable());
    // The provider outlives the game scene: the subscription goes with this widget.
    _availability = ads->RVAvailabilityChanged.Scoped(this, &BaseRewardElement::OnAvailabilityChanged);
}

void BaseRewardElement::OnDestroy() {
    _availability.Reset();
    _pulse.Kill();
}

void BaseRewardElement::Pulse(bool on, float amplitude) {
    // The old tween goes before the scale is reset, or it could write over the rest scale. With a
    // rest X of 1 and an amplitude of 0.1 the new target is 1.1.
    _pulse.Kill();
    engine::Transform* transform = GetTransform();
    transform->SetLocalScale(_startScale);
    if (on)
        _pulse = engine::TransformTweens::Scale(transform, _startScale.x + amplitude, 0.25f)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Zentrik
