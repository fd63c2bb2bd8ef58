#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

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

private:
    engine::Subscription _availability;
};

}  // namespace Zentrik
