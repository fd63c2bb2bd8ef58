#include "game/screens/BaseRewardElement.h"

#include "game/services/AdsProvider.h"
#include "game/services/ServiceProvider.h"

namespace Zentrik {

void BaseRewardElement::Start() {
    OnCreated();
    Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads();
    if (ads == nullptr) return;
    OnAvailabilityChanged(ads->RVAvailable());
    // The provider outlives the game scene: the subscription goes with this widget.
    _availability = ads->RVAvailabilityChanged.Scoped(this, &BaseRewardElement::OnAvailabilityChanged);
}

void BaseRewardElement::OnDestroy() {
    _availability.Reset();
}

}  // namespace Zentrik
