#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Subscription.h"
#include "engine/tween/Tween.h"

namespace Zentrik {

// A widget that follows rewarded-video availability: on its first frame it takes its own parts,
// follows the availability of that moment, then every change the ads provider announces until it is
// destroyed. Without an ads provider there is nothing to follow and the widget stays as built.
class BaseRewardElement : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    // A rewarded video can be shown now (true) or not.
    virtual void OnAvailabilityChanged(bool isReady) = 0;

protected:
    // Takes the widget's own parts before the first availability reaches it.
    virtual void OnCreated() = 0;
    // Back to the scale of the first frame, then, when `on`, an endless yoyo to that X scale +
    // `amplitude` over 0.25 s.
    void Pulse(bool on, float amplitude);

private:
    engine::Subscription _availability;
    engine::Vector3 _startScale{1.0f, 1.0f, 1.0f};
    engine::Tween _pulse;
};

}  // namespace Zentrik
